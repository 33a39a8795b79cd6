/*
 * Tracks one drag of a control bar from press to drop. Start records the bar, the press point and
 * where within the bar it was grabbed, and gives the mouse capture to the frame. Move and Drop
 * both ask TargetAt for the destination, so the outline and the final placement follow the same
 * rule. Drop hands the result to the frame, while Cancel ends the drag without moving anything. A
 * non-null m_bar is the sign that a drag is running.
 */
#include "framework/CDockContext.h"
#include "framework/CFrameWnd.h"
#include "framework/CControlBar.h"
#include "framework/CDockBar.h"
#include "framework/CMiniFrameWnd.h"
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
bool IsVerticalSide(UINT side)
{
    return side == AFX_IDW_DOCKBAR_LEFT || side == AFX_IDW_DOCKBAR_RIGHT;
}

// The gripper and the bar, as they lie docked in a row or a column.
CSize DockedSize(CControlBar* bar, bool vertical)
{
    // CalcFixedLayout takes true for a row, hence the negation. The gripper adds to the length,
    // not the depth.
    CSize s = bar->CalcFixedLayout(!vertical);
    if (vertical) s.cy += CDockBar::kGripper;
    else s.cx += CDockBar::kGripper;
    return s;
}
}

void CDockContext::Start(CControlBar* bar, POINT screen)
{
    RECT r = {};
    if (bar->IsFloating() && bar->GetFloatingFrame()) {
        bar->GetFloatingFrame()->GetWindowRect(&r);
        m_startVertical = false;
    } else {
        bar->GetWindowRect(&r);
        m_startVertical = bar->GetDockBar() && !bar->GetDockBar()->IsHorizontal();
        // The rectangle is widened to include the gripper, so a press on it gives a grab offset of
        // zero or more.
        if (m_startVertical) r.top -= CDockBar::kGripper;
        else r.left -= CDockBar::kGripper;
    }
    m_bar = bar;
    m_start = screen;
    m_grab = CPoint(screen.x - r.left, screen.y - r.top);
    m_moved = false;
    ::SetCapture(m_frame->m_hWnd);
}

CDockContext::Target CDockContext::TargetAt(POINT screen, bool ctrl) const
{
    Target t = {AFX_IDW_DOCKBAR_FLOAT, CRect()};
    if (!m_bar) return t;
    // The press keeps its place on what is dragged; turned with it between a row and a column.
    auto placed = [&](bool vertical, CSize size) {
        // Grabbing a row at (150, 5) and aiming at a column of 30 by 109 swaps the offset to (5,
        // 150), which the clamps below cut to (5, 108), so the pointer stays on the outline.
        CPoint grab = vertical != m_startVertical ? CPoint(m_grab.y, m_grab.x) : m_grab;
        grab.x = std::max<LONG>(0, std::min<LONG>(grab.x, size.cx - 1));
        grab.y = std::max<LONG>(0, std::min<LONG>(grab.y, size.cy - 1));
        return CRect(CPoint(screen.x - grab.x, screen.y - grab.y), size);
    };
    if (!ctrl) {
        // A side takes the bar when the point lies within the bar's depth from its edge (or
        // within its dock bar, when that is deeper); the nearest edge wins.
        const CRect area = m_frame->GetDockArea();
        const int slop = ::GetSystemMetrics(SM_CYCAPTION);
        int best = INT_MAX;
        const UINT sides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                               AFX_IDW_DOCKBAR_RIGHT};
        const DWORD aligns[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
        for (int i = 0; i < 4; ++i) {
            CDockBar* dock = m_frame->GetDockBar(sides[i]);
            // Passes over sides the frame has no dock bar for and sides the bar does not allow.
            if (!dock || !(m_bar->GetDockingAlign() & aligns[i])) continue;
            const bool vertical = IsVerticalSide(sides[i]);
            CSize size = DockedSize(m_bar, vertical);
            // An empty dock bar may have thickness 0; the bar's own depth then keeps the side
            // reachable.
            int depth = std::max<int>(dock->CalcThickness(), vertical ? size.cx : size.cy);
            CRect band;
            int distance = 0;
            switch (sides[i]) {
            case AFX_IDW_DOCKBAR_TOP:
                // With area.top 50, slop 22 and depth 30 the band covers y from 28 to 79, so a
                // point slightly outside the area still docks.
                band.SetRect(area.left, area.top - slop, area.right, area.top + depth);
                distance = screen.y - area.top;
                break;
            case AFX_IDW_DOCKBAR_BOTTOM:
                band.SetRect(area.left, area.bottom - depth, area.right, area.bottom + slop);
                distance = area.bottom - screen.y;
                break;
            case AFX_IDW_DOCKBAR_LEFT:
                band.SetRect(area.left - slop, area.top, area.left + depth, area.bottom);
                distance = screen.x - area.left;
                break;
            default:
                band.SetRect(area.right - depth, area.top, area.right + slop, area.bottom);
                distance = area.right - screen.x;
                break;
            }
            // Points in the slop outside the edge give a negative difference; only the size
            // counts.
            distance = std::abs(distance);
            // The strict comparison gives a tie in a corner to the earlier side in the list, so
            // top and bottom win over left and right.
            if (band.PtInRect(screen) && distance < best) {
                best = distance;
                t.side = sides[i];
                t.rect = placed(vertical, size);
            }
        }
        if (t.side != AFX_IDW_DOCKBAR_FLOAT) return t;
    }
    // Only the size of this rectangle is used; the position comes from the pointer.
    CRect window = CMiniFrameWnd::WindowRectFor(m_bar, CPoint(0, 0));
    t.rect = placed(false, window.Size());
    return t;
}

void CDockContext::Move(POINT screen, bool ctrl)
{
    if (!m_bar) return;
    // Once the threshold is passed in either direction the drag stays active, even if the pointer
    // returns to its start.
    if (!m_moved) {
        // A press that has not moved yet may still be a click or the first of a double-click.
        if (std::abs(screen.x - m_start.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(screen.y - m_start.y) < ::GetSystemMetrics(SM_CYDRAG))
            return;
        m_moved = true;
    }
    Target t = TargetAt(screen, ctrl);
    m_outline.Show(t.rect, t.side == AFX_IDW_DOCKBAR_FLOAT ? kThickEdge : kThinEdge);
}

void CDockContext::Drop(POINT screen, bool ctrl)
{
    if (!m_bar) return;
    // Counts the release point as a movement, so a quick drag with no mouse message in between
    // still drops.
    Move(screen, ctrl);
    CControlBar* bar = m_bar;
    const bool moved = m_moved;
    // Must come before End, which clears m_bar; without a bar TargetAt returns an empty floating
    // rectangle.
    Target t = TargetAt(screen, ctrl);
    End();
    if (!moved) return;
    // A floating bar dropped as floating simply moves, while a docked bar dropped on its own side
    // is left where it is.
    if (t.side == AFX_IDW_DOCKBAR_FLOAT) m_frame->FloatControlBar(bar, t.rect.TopLeft());
    else if (bar->IsFloating() || !bar->GetDockBar() || bar->GetDockBar()->GetSide() != t.side)
        m_frame->DockControlBar(bar, t.side);
}

void CDockContext::Cancel()
{
    End();
}

// Also works when no drag is running. The capture is released only if the frame still holds it, so
// another window's capture is not taken away.
void CDockContext::End()
{
    m_outline.Hide();
    m_bar = nullptr;
    // The capture's end comes back as WM_CAPTURECHANGED: the drag is already over then.
    if (::GetCapture() == m_frame->m_hWnd) ::ReleaseCapture();
}
