// WinHelp calls of the program. WinHelp starts the help viewer and may wait on it, so every call
// goes through here and a test can take it instead.
#pragma once
#include <functional>
#include <windows.h>

struct WinHelpCall {
    HWND owner;
    const char* path;
    UINT command;
    ULONG_PTR data;
};

using WinHelpHandler = std::function<BOOL(const WinHelpCall&)>;

// An empty handler restores the system's WinHelp.
void SetWinHelpHandler(WinHelpHandler handler);
BOOL AfxWinHelp(HWND owner, const char* path, UINT command, ULONG_PTR data);
