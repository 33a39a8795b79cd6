// The frame's counted modal state: which of its windows wait while modal windows are open.
#include <algorithm>
#include <atomic>
#include "framework/CFrameWnd.h"

namespace {
std::atomic<HWND> gModalFrame{nullptr};
// The frame in its modal state, and the hook that sees its windows enabled meanwhile (Wine
// enables a modal dialog's owner as the dialog ends, whether or not the dialog disabled it).
CFrameWnd* gModalStateFrame = nullptr;
HHOOK gEnableHook = nullptr;
}

LRESULT CALLBACK CFrameWnd::EnableHook(int code, WPARAM wp, LPARAM lp)
{
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    if (code == HC_ACTION && sent->message == WM_ENABLE && sent->wParam && gModalStateFrame)
        gModalStateFrame->OnEnabledInModalState(sent->hwnd);
    return ::CallNextHookEx(gEnableHook, code, wp, lp);
}

HWND CFrameWnd::ModalFrameWindow()
{
    return gModalFrame.load();
}

UINT CFrameWnd::ModalStateMessage()
{
    static const UINT message = ::RegisterWindowMessageA("KalvroModalState");
    return message;
}

void CFrameWnd::SetModalFrame(bool set)
{
    if (set) {
        gModalFrame = m_hWnd;
        return;
    }
    HWND mine = m_hWnd;
    gModalFrame.compare_exchange_strong(mine, nullptr);
    // A frame that goes in its modal state leaves no hook behind.
    if (gModalStateFrame == this) {
        if (gEnableHook) ::UnhookWindowsHookEx(gEnableHook);
        gEnableHook = nullptr;
        gModalStateFrame = nullptr;
    }
}

bool CFrameWnd::HoldsInModalState(HWND wnd) const
{
    return wnd && std::find(m_modalHeld.begin(), m_modalHeld.end(), wnd) != m_modalHeld.end();
}

void CFrameWnd::BeginModalState(HWND owner)
{
    // A modal window opened while others are open finds everything held already.
    if (m_modalCount++ > 0 || !m_hWnd) return;
    const HWND ownerRoot = owner ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    m_modalSubjects = OwnedWindowsOfOurs(m_hWnd);
    m_modalSubjects.push_back(m_hWnd);
    for (HWND h : m_modalSubjects) {
        if (h == ownerRoot || !::IsWindowEnabled(h)) continue;
        m_modalHeld.push_back(h);
        ::EnableWindow(h, FALSE);
    }
    gModalStateFrame = this;
    gEnableHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, EnableHook, nullptr, ::GetCurrentThreadId());
}

void CFrameWnd::EndModalState()
{
    if (m_modalCount == 0) return;
    if (--m_modalCount > 0) {
        ActivateWaitingModalWindow();
        return;
    }
    if (gEnableHook) ::UnhookWindowsHookEx(gEnableHook);
    gEnableHook = nullptr;
    gModalStateFrame = nullptr;
    m_modalSubjects.clear();
    std::vector<HWND> held;
    held.swap(m_modalHeld);
    bool frameHeld = false;
    for (HWND h : held) {
        if (h == m_hWnd) frameHeld = true;
        else if (::IsWindow(h)) ::EnableWindow(h, TRUE);
    }
    if (frameHeld && m_hWnd) ::EnableWindow(m_hWnd, TRUE);
}

void CFrameWnd::OnEnabledInModalState(HWND wnd)
{
    // One open modal window: the system enables its owner as it goes, and all is free once it
    // has. More: the one going leaves the others waiting, and its owner waits with them.
    if (m_modalCount <= 1 || std::find(m_modalSubjects.begin(), m_modalSubjects.end(), wnd) == m_modalSubjects.end())
        return;
    if (!HoldsInModalState(wnd)) m_modalHeld.push_back(wnd);
    ::EnableWindow(wnd, FALSE);
}

void CFrameWnd::ActivateWaitingModalWindow()
{
    HWND foreground = ::GetForegroundWindow();
    if (foreground && foreground != m_hWnd && !HoldsInModalState(foreground)) return;
    // The nearest to the top of the modal windows still open over the frame, of whichever thread.
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == m_hWnd || !::IsWindowVisible(h) || !::IsWindowEnabled(h) || HoldsInModalState(h)) continue;
        if (::GetAncestor(h, GA_ROOTOWNER) != m_hWnd) continue;
        // Wine lets the frame, activated as the other went, lie above it.
        ::SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(h);
        return;
    }
}
