/*
 * Routes a help call to the installed handler, or to the system's WinHelpA when the handler is
 * empty.
 */
#include "framework/WinHelp.h"

namespace {
WinHelpHandler gHandler;
}

void SetWinHelpHandler(WinHelpHandler handler)
{
    gHandler = std::move(handler);
}

BOOL AfxWinHelp(HWND owner, const char* path, UINT command, ULONG_PTR data)
{
    if (gHandler) return gHandler(WinHelpCall{owner, path, command, data});
    return ::WinHelpA(owner, path, command, data);
}
