// The common print dialog of the program. It waits for the user, so every call goes through here
// and a test can take it instead.
#pragma once
#include <functional>
#include <windows.h>
#include <commdlg.h>

using PrintDlgHandler = std::function<BOOL(PRINTDLGA&)>;

// An empty handler restores the system's dialog.
void SetPrintDlgHandler(PrintDlgHandler handler);
BOOL AfxPrintDlg(PRINTDLGA& pd);
