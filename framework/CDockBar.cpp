/*
 * Lays out the control bars docked along one frame edge, one after another, each behind a gripper
 * band. CalcThickness gives the depth the bars need, and Layout then takes a rectangle and
 * positions the visible ones in it. GripperRect works back from a bar's actual window position, so
 * painting, cursor choice and mouse hits agree with the last layout. A press or double-click on a
 * gripper is handed to the frame, which does the dragging and the docking toggle.
 */
#include "framework/CDockBar.h"
#include "framework/CControlBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CDC.h"
#include <algorithm>
#include <windowsx.h>

BOOL CDockBar::Create()
{
    // The static makes registration run once, however many dock bars are created; a failure is
    // remembered too.
    static const bool registered = RegisterHostClass("KalvroDockBar");
    if (!registered) return FALSE;
    // Hidden until a bar docks in it; its children are not painted over by it.
    return CreateEx(0, "KalvroDockBar", "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                    m_frame->m_hWnd, m_side);
}

bool CDockBar::IsHorizontal() const
{
    return m_side == AFX_IDW_DOCKBAR_TOP || m_side == AFX_IDW_DOCKBAR_BOTTOM;
}

void CDockBar::Insert(CControlBar* bar)
{
    // The list holds each bar once, in docking order. It does not own them: Remove only forgets
    // the pointer.
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end()) m_bars.push_back(bar);
}

void CDockBar::Remove(CControlBar* bar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

int CDockBar::CalcThickness() const
{
    int thickness = 0;
    for (CControlBar* bar : m_bars) {
        if (!bar->IsVisible()) continue;
        CSize size = bar->CalcFixedLayout(IsHorizontal());
        // The deepest visible bar decides: rows 26 and 30 high give 30, or m_minThickness if that
        // is larger.
        thickness = std::max<int>(thickness, IsHorizontal() ? size.cy : size.cx);
    }
    return std::max(thickness, m_minThickness);
}

void CDockBar::Layout(const CRect& rect)
{
    if (!m_hWnd) return;
    if (rect.IsRectEmpty()) {
        ShowWindow(SW_HIDE);
        return;
    }
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Runs along the bar's length. Bars 100 and 60 wide land at 9 and at 9 + 100 + 2 + 9 = 120.
    int at = 0;
    for (CControlBar* bar : m_bars) {
        if (!bar->IsVisible()) continue;
        CSize size = bar->CalcFixedLayout(IsHorizontal());
        at += kGripper;
        if (IsHorizontal())
            ::MoveWindow(bar->m_hWnd, at, 0, size.cx, rect.Height(), TRUE);
        else
            ::MoveWindow(bar->m_hWnd, 0, at, rect.Width(), size.cy, TRUE);
        at += (IsHorizontal() ? size.cx : size.cy) + kMargin;
    }
    // Bars may have moved, so the grippers must be drawn again at their new places.
    Invalidate();
}

CRect CDockBar::GripperRect(const CControlBar* bar) const
{
    // A bar that is floating, or docked elsewhere, is not a child of this window and gets an empty
    // rectangle, which no point can hit.
    if (!bar->m_hWnd || ::GetParent(bar->m_hWnd) != m_hWnd) return CRect();
    RECT r;
    ::GetWindowRect(bar->m_hWnd, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    // The band lies in the kGripper pixels that Layout left free before the bar.
    if (IsHorizontal()) return CRect(r.left - kGripper, r.top, r.left, r.bottom);
    return CRect(r.left, r.top - kGripper, r.right, r.top);
}

CControlBar* CDockBar::BarAtGripper(POINT client) const
{
    for (CControlBar* bar : m_bars)
        if (bar->IsVisible() && GripperRect(bar).PtInRect(client)) return bar;
    return nullptr;
}

void CDockBar::PaintGrippers(HDC dc) const
{
    for (CControlBar* bar : m_bars) {
        if (!bar->IsVisible()) continue;
        CRect g = GripperRect(bar);
        // Two raised ridges across the bar's thickness.
        for (int i = 0; i < 2; ++i) {
            // In a row, a gripper starting at 0 gets ridges at 2 to 5 and 5 to 8, inside its 9
            // pixels.
            CRect ridge = IsHorizontal() ? CRect(g.left + 2 + 3 * i, g.top + 3, g.left + 5 + 3 * i, g.bottom - 3)
                                         : CRect(g.left + 3, g.top + 2 + 3 * i, g.right - 3, g.top + 5 + 3 * i);
            ::DrawEdge(dc, &ridge, BDR_RAISEDINNER, BF_RECT);
        }
    }
}

LRESULT CDockBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        PaintGrippers(dc);
        return 0;
    }
    case WM_SETCURSOR: {
        POINT p;
        ::GetCursorPos(&p);
        ::ScreenToClient(m_hWnd, &p);
        if (LOWORD(lp) == HTCLIENT && BarAtGripper(p)) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
            // TRUE ends the handling here; passing the message on could set the window's ordinary
            // cursor again.
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT p = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        CControlBar* bar = BarAtGripper(p);
        if (!bar) break;
        // The first click of a double-click has already begun a drag, which ended without effect
        // if the mouse stayed within the drag threshold.
        if (msg == WM_LBUTTONDBLCLK) {
            m_frame->ToggleDocking(bar);
        } else {
            ::ClientToScreen(m_hWnd, &p);
            // The point is passed in screen coordinates, since the drag can leave this window.
            m_frame->StartDrag(bar, p);
        }
        return 0;
    }
    default:
        break;
    }
    return CBarHostWnd::WindowProc(msg, wp, lp);
}
