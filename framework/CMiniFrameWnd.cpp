#include "framework/CMiniFrameWnd.h"
#include "framework/CControlBar.h"
#include "framework/CFrameWnd.h"
#include <windowsx.h>

BOOL CMiniFrameWnd::Create()
{
    static const bool registered = RegisterHostClass("KalvroMiniFrame");
    if (!registered) return FALSE;
    return CreateEx(kExStyle, "KalvroMiniFrame", "", kStyle, CRect(0, 0, 100, 40), m_frame->m_hWnd, 0);
}

CRect CMiniFrameWnd::WindowRectFor(CControlBar* bar, POINT topLeft)
{
    CSize size = bar->CalcFloatingLayout();
    RECT r = {0, 0, size.cx, size.cy};
    ::AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
    return CRect(topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top));
}

void CMiniFrameWnd::Place(POINT topLeft, bool show)
{
    CRect w = WindowRectFor(m_bar, topLeft);
    // Whole on the work area of its screen, so that its caption can always be reached.
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoA(::MonitorFromRect(&w, MONITOR_DEFAULTTONEAREST), &info)) w.MoveInside(info.rcWork);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : 0);
    ::SetWindowPos(m_hWnd, nullptr, w.left, w.top, w.Width(), w.Height(), flags);
    CSize size = m_bar->CalcFloatingLayout();
    ::MoveWindow(m_bar->m_hWnd, 0, 0, size.cx, size.cy, TRUE);
}

LRESULT CMiniFrameWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCLBUTTONDOWN:
        // The caption drags the bar, docking it where it is dropped; the system's own move
        // would only move the window.
        if (wp == HTCAPTION) {
            m_frame->StartDrag(m_bar, CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
            return 0;
        }
        break;
    case WM_NCLBUTTONDBLCLK:
        if (wp == HTCAPTION) {
            m_frame->ToggleDocking(m_bar);
            return 0;
        }
        break;
    case WM_WINDOWPOSCHANGING:
        CFrameWnd::PlaceOwnedWindow(m_hWnd, reinterpret_cast<WINDOWPOS*>(lp));
        break;
    case WM_MOUSEACTIVATE:
        // The tool window never takes the activation from the frame.
        return MA_NOACTIVATE;
    case WM_CLOSE:
        m_frame->ShowControlBar(m_bar, FALSE);
        return 0;
    default:
        break;
    }
    return CBarHostWnd::WindowProc(msg, wp, lp);
}
