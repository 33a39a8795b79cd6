// The page view's mouse and keyboard: pressing and releasing on controls, panning, key releases
// to the windowless control that has the view's focus, and moving the focus.
#include "shell/TulkView.h"
#include <algorithm>
#include "forms/Visual.h"

void TulkView::OnLButtonDown(UINT flags, CPoint p)
{
    CPoint pos = GetScrollPosition();
    std::vector<HitRecord> hits;
    HitTest(hits, p.x + pos.x, p.y + pos.y);
    // The earliest control in page order that takes input; a disabled or hidden one never blocks
    // the one under it.
    auto chosen = std::find_if(hits.begin(), hits.end(),
                               [](const HitRecord& h) { return h.control->IsEnabled() && h.control->IsVisible(); });
    if (chosen == hits.end()) {
        savedCursor = ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
        ::SetCapture(m_hWnd);
        lastPoint = p;
        panning = TRUE;
        return;
    }
    if (chosen->control == pressed.control) return;
    if (pressed.control) InvalidatePage(pressed.control->GetRect(), TRUE);
    // The mouse is not captured for a control: a release elsewhere leaves it pressed.
    pressed = *chosen;
    SetFocusControl(chosen->control);
}

BOOL TulkView::OnLButtonUp(UINT flags, CPoint p)
{
    if (panning) {
        if (savedCursor) ::SetCursor(savedCursor);
        savedCursor = nullptr;
        panning = FALSE;
        ::ReleaseCapture();
        return TRUE;
    }
    if (!pressed.control) return FALSE;
    HitRecord released = pressed;
    pressed = HitRecord();
    if (!ShowsForm()) return TRUE;
    CPoint pos = GetScrollPosition();
    int x = p.x + pos.x, y = p.y + pos.y;
    if (released.Contains(x, y)) released.control->OnMouse(Visual::kMouseReleased, flags, x, y, 0);
    InvalidatePage(released.control->GetRect(), TRUE);
    return TRUE;
}

BOOL TulkView::OnMouseMove(CPoint p)
{
    if (!panning) return FALSE;
    // Scrolling again before the last scroll is painted would only pile up work.
    if (::GetUpdateRect(m_hWnd, nullptr, FALSE)) return TRUE;
    CRect client;
    GetClientRect(&client);
    CPoint pos = GetScrollPosition();
    CSize total = GetTotalSize();
    int limitX = total.cx - client.right, limitY = total.cy - client.bottom;
    if (limitX <= 0 && limitY <= 0) return TRUE;
    // A direction in which the page fits has no room to move: its position stays at 0.
    CPoint to(std::clamp<LONG>(lastPoint.x - p.x + pos.x, 0, std::max(0, limitX)),
              std::clamp<LONG>(lastPoint.y - p.y + pos.y, 0, std::max(0, limitY)));
    ScrollToPosition(to);
    lastPoint = p;
    return TRUE;
}

void TulkView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (!focused || !ShowsForm()) return;
    Visual* control = focused;
    if (control->OnKey(Visual::kKeyReleased, key, repeat, flags)) InvalidatePage(control->GetRect(), TRUE);
}

void TulkView::SetFocusControl(Visual* control)
{
    if (!control || control == focused) return;
    if (focused) {
        Visual* old = focused;
        focused = nullptr;
        old->NotifyState(Visual::StateFocusLost, 0);
        InvalidatePage(old->GetRect(), TRUE);
    }
    if (control->HasWindow()) {
        control->SetFocus();
        return;
    }
    focused = control;
    control->NotifyState(Visual::StateFocus, 0);
    InvalidatePage(control->GetRect(), FALSE);
    // Key releases reach the control through the view.
    ::SetFocus(m_hWnd);
}

void TulkView::EnsureVisible(Visual* control)
{
    if (!control || !m_hWnd) return;
    CPoint pos = GetScrollPosition();
    CRect r;
    if (control->HasWindow() && ::IsWindow(control->GetHwnd())) {
        ::GetWindowRect(control->GetHwnd(), &r);
    } else {
        r = control->GetRect();
        r.OffsetRect(-pos.x, -pos.y);
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    CRect client;
    GetClientRect(&client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom) return;
    CPoint max = GetMaxScrollPosition();
    CPoint to(pos.x + r.Width() / 2 + r.left - client.Width() / 2 - client.left,
              pos.y + r.Height() / 2 + r.top - client.Height() / 2 - client.top);
    to.x = std::clamp<LONG>(to.x, 0, max.x);
    to.y = std::clamp<LONG>(to.y, 0, max.y);
    ScrollToPosition(to);
}
