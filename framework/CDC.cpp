/*
 * Wraps a GDI device context handle together with a flag that says who deletes it: attaching
 * borrows a handle, creating one owns it.
 */
#include "framework/CDC.h"

CDC::~CDC()
{
    if (owned_) DeleteDC();
}

BOOL CDC::Attach(HDC hdc)
{
    // Refusing while a handle is held keeps an owned one from being overwritten and leaked.
    if (m_hDC || !hdc) return FALSE;
    m_hDC = hdc;
    owned_ = false;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    owned_ = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* other)
{
    if (m_hDC) return FALSE;
    m_hDC = ::CreateCompatibleDC(other ? other->m_hDC : nullptr);
    owned_ = m_hDC != nullptr;
    return owned_;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    BOOL ok = owned_ ? ::DeleteDC(m_hDC) : TRUE;
    m_hDC = nullptr;
    owned_ = false;
    return ok;
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) const
{
    COLORREF old = ::SetBkColor(m_hDC, colour);
    // The right and bottom edges are exclusive: x 10 with cx 5 fills columns 10 to 14.
    RECT r = {x, y, x + cx, y + cy};
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    SIZE s = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, text, text.GetLength(), &s);
    return CSize(s);
}
