// The messages that report a transfer to the main frame (all posted; an object passed in
// lParam belongs to the receiver).
#pragma once
#include <windows.h>

constexpr UINT WM_COMM_STARTED = WM_USER + 2;
constexpr UINT WM_COMM_FINISHED = WM_USER + 3;    // wParam 1 success, 0 failure
constexpr UINT WM_COMM_SYSTEMNAME = WM_USER + 4;  // lParam: new CString
constexpr UINT WM_COMM_BLOCK = WM_USER + 5;       // lParam: new MemoryBlock
constexpr UINT WM_COMM_PROGRESS = WM_USER + 6;    // wParam: percent
constexpr UINT WM_COMM_STATUS = WM_USER + 7;      // lParam: new CString
