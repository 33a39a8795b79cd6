/*
 * Measures a bar from its window rectangle and decides whether it counts as shown.
 */
#include "framework/CControlBar.h"
#include "framework/CMiniFrameWnd.h"

int CControlBar::GetBarHeight() const
{
    if (!m_hWnd || !IsWindowVisible()) return 0;
    RECT r;
    GetWindowRect(&r);
    return r.bottom - r.top;
}

CSize CControlBar::CalcFixedLayout(bool)
{
    RECT r = {};
    if (m_hWnd) GetWindowRect(&r);
    return CSize(r.right - r.left, r.bottom - r.top);
}

bool CControlBar::IsVisible() const
{
    // Reads the bar's own style bit, so a hidden parent does not make a docked bar count as
    // hidden.
    if (!m_hWnd || !(::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE)) return false;
    if (!m_floating) return true;
    if (m_hiddenWithFrame) return true;
    return m_floatFrame && m_floatFrame->m_hWnd && (::GetWindowLongA(m_floatFrame->m_hWnd, GWL_STYLE) & WS_VISIBLE);
}
