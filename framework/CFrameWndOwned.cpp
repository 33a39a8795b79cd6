// The frame's owned windows kept above it.
#include <algorithm>
#include <vector>
#include "framework/CFrameWnd.h"

namespace {
const UINT kRestack = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
HHOOK gFocusHook = nullptr;
int gFramesWatching = 0;

// Under Wine (without a window manager) every focus change raises the focus window's top-level
// window on the X display above all others, its owned windows included, while their Win32 order
// stays: the frame shows over them and takes the clicks meant for them. That is so also for a
// move of the focus between the frame's own fields (Tab). So once the focus has moved into or
// within a frame, it raises its owned windows again: once, however many changes came together.
LRESULT CALLBACK FocusHook(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_SETFOCUS && wp) {
        HWND root = ::GetAncestor(reinterpret_cast<HWND>(wp), GA_ROOT);
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(root))) frame->PlaceOwnedWindowsOnce();
    }
    return ::CallNextHookEx(gFocusHook, code, wp, lp);
}

bool IsTopmost(HWND wnd)
{
    return (::GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The program is active: the foreground window belongs to the thread of the window.
bool IsForegroundThread(HWND wnd)
{
    HWND foreground = ::GetForegroundWindow();
    return wnd && foreground &&
           ::GetWindowThreadProcessId(foreground, nullptr) == ::GetWindowThreadProcessId(wnd, nullptr);
}

// The shown ones of the frame's windows, from the bottom of the z-order up, so that placing
// each in turn keeps their order among themselves.
std::vector<HWND> ShownBottomUp(const std::vector<HWND>& owned)
{
    std::vector<HWND> shown;
    for (HWND h : owned)
        if (::IsWindowVisible(h)) shown.push_back(h);
    std::reverse(shown.begin(), shown.end());
    return shown;
}

// No window that is shown lies above it.
bool IsFirstShown(HWND wnd)
{
    for (HWND h = ::GetWindow(wnd, GW_HWNDPREV); h; h = ::GetWindow(h, GW_HWNDPREV))
        if (::IsWindowVisible(h)) return false;
    return true;
}

// The nearest visible window above the frame that is not its own; null when only its own and
// topmost ones lie above it.
HWND CoveringWindow(HWND frame)
{
    for (HWND h = ::GetWindow(frame, GW_HWNDPREV); h; h = ::GetWindow(h, GW_HWNDPREV))
        if (::GetWindow(h, GW_OWNER) != frame && ::IsWindowVisible(h) && !IsTopmost(h)) return h;
    return nullptr;
}
}

// Wine keeps an owned window right above its owner: when only topmost windows lie between them,
// a move leaves it in the band, above the box it makes way for. Unowned for the move, it leaves
// the band like any window. A window to place it after that is gone by the move (the one that
// covered the frame has closed) leaves it where it was: then it leaves the band at its bottom.
void CFrameWnd::LeaveTopmostBand(HWND wnd, HWND after, HWND frame)
{
    for (HWND to : {after, HWND_NOTOPMOST}) {
        ::SetWindowPos(wnd, to, 0, 0, 0, 0, kRestack);
        if (!IsTopmost(wnd)) return;
        ::SetWindowLongPtrA(wnd, GWLP_HWNDPARENT, 0);
        ::SetWindowPos(wnd, to, 0, 0, 0, 0, kRestack);
        ::SetWindowLongPtrA(wnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(frame));
        if (!IsTopmost(wnd)) return;
    }
}

std::vector<HWND> CFrameWnd::OwnedWindowsOfOurs(HWND frame)
{
    std::vector<HWND> owned;
    for (HWND h = ::GetWindow(frame, GW_HWNDFIRST); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::GetWindow(h, GW_OWNER) == frame && CWnd::FromHandlePermanent(h)) owned.push_back(h);
    return owned;
}

bool CFrameWnd::OwnedWindowsTopmost(bool programActive) const
{
    return programActive && m_hWnd && ::IsWindowVisible(m_hWnd) && ::IsWindowEnabled(m_hWnd) && !::IsIconic(m_hWnd);
}

bool CFrameWnd::KeepsOwnedWindowsTopmost() const
{
    return OwnedWindowsTopmost(IsForegroundThread(m_hWnd));
}

void CFrameWnd::PlaceOwnedWindow(HWND wnd, WINDOWPOS* pos)
{
    if (!(pos->flags & SWP_SHOWWINDOW)) return;
    auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(::GetWindow(wnd, GW_OWNER)));
    if (!frame) return;
    if (frame->KeepsOwnedWindowsTopmost()) {
        pos->hwndInsertAfter = HWND_TOPMOST;
        pos->flags &= ~UINT(SWP_NOZORDER);
    } else if (IsTopmost(wnd)) {
        pos->hwndInsertAfter = HWND_NOTOPMOST;
        pos->flags &= ~UINT(SWP_NOZORDER);
    }
}

bool CFrameWnd::ProgramActive() const
{
    return IsForegroundThread(m_hWnd);
}

void CFrameWnd::PlaceOwnedWindows()
{
    PlaceOwnedWindows(ProgramActive(), false);
}

void CFrameWnd::PlaceOwnedWindowsOnce()
{
    if (m_placePosted || !m_hWnd) return;
    m_placePosted = ::PostMessageA(m_hWnd, PlaceOwnedWindowsMessage(), 0, 0) != FALSE;
}

void CFrameWnd::ShowOwnedWindowsWithFrame(bool show)
{
    ShowFloatingBarsWithFrame(show);
    // Windows hides an owner's other windows while it is minimised and brings them back after;
    // Wine leaves them on the screen.
    ::ShowOwnedPopups(m_hWnd, show);
}

void CFrameWnd::PlaceOwnedWindows(bool programActive, bool raise)
{
    const bool topmost = OwnedWindowsTopmost(programActive);
    for (HWND h : ShownBottomUp(OwnedWindowsOfOurs(m_hWnd))) {
        if (topmost) {
            if (IsTopmost(h)) {
                if (!raise) continue;
                // Wine raises a window on the X display when a move puts it first in the order;
                // one that is first already would not move: out of the band and back in.
                if (IsFirstShown(h)) LeaveTopmostBand(h, HWND_NOTOPMOST, m_hWnd);
            }
            ::SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, kRestack);
            continue;
        }
        if (!IsTopmost(h)) continue;
        // Right beneath what covers the frame, which takes it out of the topmost band, so that
        // it lies below the program now active. One move: a window that passed through the top
        // on its way would stay above that program on the X display under Wine.
        HWND cover = CoveringWindow(m_hWnd);
        LeaveTopmostBand(h, cover ? cover : HWND_NOTOPMOST, m_hWnd);
    }
}

UINT CFrameWnd::PlaceOwnedWindowsMessage()
{
    static const UINT message = ::RegisterWindowMessageA("KalvroPlaceOwnedWindows");
    return message;
}

void CFrameWnd::WatchFocus(bool watch)
{
    if (watch && gFramesWatching++ == 0)
        gFocusHook = ::SetWindowsHookExA(WH_CBT, FocusHook, nullptr, ::GetCurrentThreadId());
    if (!watch && gFramesWatching > 0 && --gFramesWatching == 0 && gFocusHook) {
        ::UnhookWindowsHookEx(gFocusHook);
        gFocusHook = nullptr;
    }
}
