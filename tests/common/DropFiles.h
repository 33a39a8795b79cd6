// A file dropped on a window, as the shell drops one.
#pragma once
#include <windows.h>
#include "framework/CString.h"

void DropFileOn(HWND window, const CString& path);
