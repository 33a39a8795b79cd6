// The frame's dock bars and floating bars.
#include "framework/CFrameWnd.h"
#include "framework/CControlBar.h"
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "framework/CMiniFrameWnd.h"

namespace {
// Moves control bars between the dock bars at the frame's four edges and floating mini frames,
// reparenting the bar's window and laying out the frame again each time. EnableDocking has to make
// a side's dock bar before DockControlBar can use that side. ToggleDocking chooses between docking
// and floating from the side and position those two methods store in the bar. Dragging and its
// keys go to m_dockContext.
const UINT kSides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM};
// Runs parallel to kSides and m_dockBars: one index means the same side in all three, so their
// order must change together.
const DWORD kAligns[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};

int SideIndex(UINT side)
{
    for (int i = 0; i < 4; ++i)
        if (kSides[i] == side) return i;
    return -1;
}
}

void CFrameWnd::EnableDocking(DWORD align)
{
    for (int i = 0; i < 4; ++i) {
        // Calls add up: asking for top, then for top and left, makes only the left one the second
        // time.
        if (!(align & kAligns[i]) || m_dockBars[i]) continue;
        auto dock = std::make_unique<CDockBar>(this, kSides[i]);
        // If Create fails the slot stays null, and a later call tries again.
        if (dock->Create()) m_dockBars[i] = std::move(dock);
    }
}

CDockBar* CFrameWnd::GetDockBar(UINT side) const
{
    int i = SideIndex(side);
    return i >= 0 ? m_dockBars[i].get() : nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT side)
{
    if (!bar->m_hWnd) return;
    if (side == 0) {
        // Top, bottom, left, right: the first side both allow.
        static const int order[4] = {0, 3, 1, 2};
        // A bar that allows left and right, with both dock bars made, gets index 1, left. With no
        // match side stays 0 and the bar is left as it was.
        for (int i : order)
            if (m_dockBars[i] && (bar->m_dockAlign & kAligns[i])) {
                side = kSides[i];
                break;
            }
    }
    CDockBar* dock = GetDockBar(side);
    if (!dock) return;
    // A bar met for the first time keeps the visibility it was made with.
    const bool shown = bar->IsVisible();
    if (bar->m_dockBar) bar->m_dockBar->Remove(bar);
    // Hidden, not destroyed: FloatControlBar uses the same floating frame again.
    if (bar->m_floating && bar->m_floatFrame) bar->m_floatFrame->ShowWindow(SW_HIDE);
    bar->m_floating = false;
    bar->SetVertical(!dock->IsHorizontal());
    ::SetParent(bar->m_hWnd, dock->m_hWnd);
    bar->m_dockBar = dock;
    bar->m_lastDockSide = side;
    dock->Insert(bar);
    bar->ShowWindow(shown ? SW_SHOWNA : SW_HIDE);
    AddControlBar(bar);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, POINT screen)
{
    if (!bar->m_hWnd) return;
    const bool shown = bar->IsVisible();
    if (!bar->m_floatFrame) {
        auto mini = std::make_unique<CMiniFrameWnd>(this, bar);
        // Nothing has changed yet, so on failure a docked bar stays docked.
        if (!mini->Create()) return;
        bar->m_floatFrame = mini.get();
        // The frame owns the mini frame; the bar keeps only a plain pointer to it.
        m_floatFrames.push_back(std::move(mini));
    }
    if (bar->m_dockBar) bar->m_dockBar->Remove(bar);
    bar->m_dockBar = nullptr;
    bar->m_floating = true;
    bar->m_floatPos = screen;
    bar->SetVertical(false);
    ::SetParent(bar->m_hWnd, bar->m_floatFrame->m_hWnd);
    bar->ShowWindow(SW_SHOWNA);
    bar->m_floatFrame->Place(screen, shown);
    // The bar's own window is shown either way; a hidden bar is hidden through its floating frame.
    if (!shown) bar->m_floatFrame->ShowWindow(SW_HIDE);
    AddControlBar(bar);
    RecalcLayout();
}

void CFrameWnd::ShowFloatingBarsWithFrame(bool show)
{
    // Floating windows belong to the frame: minimised, it takes them off the screen, and
    // brings back those it took.
    for (CControlBar* bar : m_bars) {
        if (!bar->m_floating || !bar->m_floatFrame || !bar->m_floatFrame->m_hWnd) continue;
        // A bar that is already hidden gets no mark, so it stays hidden when the frame returns.
        if (!show && bar->IsVisible()) {
            bar->m_floatFrame->ShowWindow(SW_HIDE);
            bar->m_hiddenWithFrame = true;
        } else if (show && bar->m_hiddenWithFrame) {
            bar->m_hiddenWithFrame = false;
            bar->m_floatFrame->ShowWindow(SW_SHOWNA);
        }
    }
}

void CFrameWnd::ToggleDocking(CControlBar* bar)
{
    if (m_dockContext->IsTracking()) m_dockContext->Cancel();
    if (bar->m_floating) {
        DockControlBar(bar, bar->m_lastDockSide);
        return;
    }
    // Docking leaves m_floatPos set, so the bar goes back to where it was last floated.
    if (bar->m_floatPos) {
        FloatControlBar(bar, *bar->m_floatPos);
        return;
    }
    // The first time it floats where it lies.
    RECT r;
    bar->GetWindowRect(&r);
    FloatControlBar(bar, {r.left, r.top});
}

void CFrameWnd::StartDrag(CControlBar* bar, POINT screen)
{
    if (::GetCapture()) return;  // another mode holds the mouse
    m_dockContext->Start(bar, screen);
}

CRect CFrameWnd::GetDockArea() const
{
    CRect r = m_dockArea;
    // Maps the rectangle's two corners from client to screen coordinates: with the client origin
    // at (100, 80), a corner at (0, 30) becomes (100, 110).
    if (m_hWnd) ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

BOOL CFrameWnd::PreTranslateDragKey(const MSG* msg)
{
    if (!m_dockContext->IsTracking()) return FALSE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        m_dockContext->Cancel();
        return TRUE;
    }
    // Pressing or releasing Ctrl moves no mouse, so the drag is updated here at the current
    // pointer position with the new key state.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_CONTROL) {
        POINT p;
        ::GetCursorPos(&p);
        m_dockContext->Move(p, msg->message == WM_KEYDOWN);
        return TRUE;
    }
    return FALSE;
}
