// Names that a template gives for files in one of the program's folders (pictures, help).
#pragma once
#include "framework/CString.h"

// TRUE when name, appended to a folder, names a file inside that folder: a relative path of
// ordinary segments, without a drive, "..", wildcards, control characters or a device name.
BOOL IsNameInsideFolder(const CString& name);
