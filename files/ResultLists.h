// The three lists shared by the search dialog, the export and the import:
// 0 the last search's index lines; 1 the files the last export or import copied; 2 those it did
// not. Entries 1 and 2 are empty or begin with the folder the listed files lie in.
#pragma once
#include "framework/CStringList.h"

enum ResultList { kFoundList = 0, kCopiedList = 1, kNotCopiedList = 2 };

extern CStringList theResultLists[3];
