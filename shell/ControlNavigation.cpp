#include "shell/ControlNavigation.h"
#include "shell/TulkView.h"
#include "forms/TabOrder.h"
#include "forms/Visual.h"

namespace {
// A control the user can move to: enabled, allowed and shown. A hidden control would swallow the
// focus without showing it, and the walk would stop at it every time.
bool TakesFocus(const Visual* c)
{
    return c->IsEnabled() && c->IsVisible();
}

// Where the walk starts: the view's own windowless focus while the view has the keyboard, else
// the control whose window (or a window inside it) has it.
int StartIndex(const std::vector<Visual*>& order, const TulkView& view)
{
    HWND focus = ::GetFocus();
    for (size_t i = 0; i < order.size(); ++i) {
        Visual* c = order[i];
        if (focus && focus == view.m_hWnd) {
            if (c == view.GetFocusControl()) return int(i);
        } else if (focus && c->HasWindow() && (c->GetHwnd() == focus || ::IsChild(c->GetHwnd(), focus))) {
            return int(i);
        }
    }
    return -1;
}
}

Visual* NextFocusControl(const std::vector<Visual*>& order, int start, BOOL backward)
{
    int n = int(order.size());
    if (n == 0) return nullptr;
    if (start < -1 || start >= n) start = -1;
    // Before the first control: forward the walk begins at the first, backward at the last.
    int i = start >= 0 ? start : (backward ? 0 : n - 1);
    for (int step = 0; step < n; ++step) {
        i = backward ? (i + n - 1) % n : (i + 1) % n;
        if (i == start || TakesFocus(order[size_t(i)])) return order[size_t(i)];
    }
    return nullptr;
}

void MoveControlFocus(TulkView& view, BOOL backward)
{
    Visual* next = NextFocusControl(theTabOrder, StartIndex(theTabOrder, view), backward);
    if (!next) return;
    view.SetFocusControl(next);
    view.EnsureVisible(next);
}
