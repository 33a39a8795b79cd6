#include "framework/PrintDlg.h"
#include "framework/ModalLoop.h"

namespace {
PrintDlgHandler gHandler;
}

void SetPrintDlgHandler(PrintDlgHandler handler)
{
    gHandler = std::move(handler);
}

BOOL AfxPrintDlg(PRINTDLGA& pd)
{
    ModalLoop loop;
    if (gHandler) return gHandler(pd);
    return ::PrintDlgA(&pd);
}
