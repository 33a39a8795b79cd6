#include "framework/PrintDlg.h"

namespace {
PrintDlgHandler gHandler;
}

void SetPrintDlgHandler(PrintDlgHandler handler)
{
    gHandler = std::move(handler);
}

BOOL AfxPrintDlg(PRINTDLGA& pd)
{
    if (gHandler) return gHandler(pd);
    return ::PrintDlgA(&pd);
}
