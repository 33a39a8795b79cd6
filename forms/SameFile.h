// Whether two paths lead to one file: spellings differ (case, relative parts, short names) and
// a copy elsewhere is another file.
#pragma once
#include "framework/CString.h"

// The same file on the same volume; when either cannot be opened, the same full path,
// ignoring case.
BOOL IsSameFile(const CString& a, const CString& b);
