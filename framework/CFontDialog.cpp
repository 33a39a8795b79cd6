#include "framework/CFontDialog.h"
#include "framework/CWnd.h"
#include "framework/ModalLoop.h"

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
        flags |= CF_INITTOLOGFONTSTRUCT;
    }
    m_cf.lStructSize = sizeof m_cf;
    m_cf.hwndOwner = parent ? parent->m_hWnd : nullptr;
    m_cf.hDC = printerDC;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags;
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.lpLogFont = &m_lf;
    ModalLoop loop;
    BOOL ok = gHandler ? gHandler(m_cf) : ::ChooseFontA(&m_cf);
    return ok ? IDOK : IDCANCEL;
}
