/*
 * Sends a print dialog request to the installed handler or else to PrintDlgA, going through
 * RunModal whenever the user may have to answer.
 */
#include "framework/PrintDlg.h"
#include "framework/RunModal.h"

namespace {
PrintDlgHandler gHandler;
}

void SetPrintDlgHandler(PrintDlgHandler handler)
{
    gHandler = std::move(handler);
}

BOOL AfxPrintDlg(PRINTDLGA& pd)
{
    // The default printer's names come without a dialog.
    if (pd.Flags & PD_RETURNDEFAULT) return gHandler ? gHandler(pd) : ::PrintDlgA(&pd);
    AnswerModal seam;
    // Left empty without a handler, which makes RunModal open the real dialog.
    if (gHandler) seam = [&pd] { return INT_PTR(gHandler(pd)); };
    return BOOL(RunModal(
        nullptr,
        [&pd](HWND owner) {
            pd.hwndOwner = owner;
            return INT_PTR(::PrintDlgA(&pd));
        },
        seam));
}
