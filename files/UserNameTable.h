// The user names of the open document's file: entry n is the file-only item at byte address
// 10000 + 25 * n, bit offset 0. Refilled only by a load that asks for it (the document's own
// file); read by the event log.
#pragma once
#include "framework/CString.h"

const int kUserNameCount = 255;
extern CString UserNameTable[kUserNameCount];
