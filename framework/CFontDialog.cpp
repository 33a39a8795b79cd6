/*
 * Runs the system's font dialog through RunModal, or offers the same CHOOSEFONTA to a handler
 * shared by all instances when one is set; the getters then read the result from m_cf and m_lf.
 */
#include "framework/CFontDialog.h"
#include "framework/CWnd.h"
#include "framework/RunModal.h"

namespace {
CFontDialog::Handler gHandler;
}

void CFontDialog::SetHandler(Handler handler)
{
    gHandler = std::move(handler);
}

CFontDialog::CFontDialog(const LOGFONTA* initial, DWORD flags, HDC printerDC, CWnd* parent)
{
    ZeroMemory(&m_cf, sizeof m_cf);
    ZeroMemory(&m_lf, sizeof m_lf);
    if (initial) {
        m_lf = *initial;
        // Without this flag ChooseFontA ignores what m_lf holds on opening.
        flags |= CF_INITTOLOGFONTSTRUCT;
    }
    m_cf.lStructSize = sizeof m_cf;
    m_parent = parent;
    m_cf.hDC = printerDC;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags;
}

INT_PTR CFontDialog::DoModal()
{
    // m_cf is public, so the pointer is set again: the getters read m_lf.
    m_cf.lpLogFont = &m_lf;
    AnswerModal seam;
    if (gHandler) seam = [this] { return INT_PTR(gHandler(m_cf)); };
    const INT_PTR ok = RunModal(
        m_parent,
        [this](HWND owner) {
            m_cf.hwndOwner = owner;
            return INT_PTR(::ChooseFontA(&m_cf));
        },
        seam);
    return ok ? IDOK : IDCANCEL;
}
