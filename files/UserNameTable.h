// The user names of the data file loaded last: entry n is the file-only item at byte address
// 10000 + 25 * n, bit offset 0. Refilled by every data-file load; read by the event log.
#pragma once
#include "framework/CString.h"

const int kUserNameCount = 255;
extern CString UserNameTable[kUserNameCount];
