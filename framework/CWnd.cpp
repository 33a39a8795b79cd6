/*
 * Ties a C++ object to a window handle and routes the window's messages into the object's virtual
 * methods. CreateEx passes the object as the creation parameter; StaticWndProc stores it in a
 * window property at WM_NCCREATE and looks it up for later messages. Dispatch then calls
 * WindowProc, which offers notifications to the child object, then to OnCommand or OnNotify, and
 * ends in the default procedure. WM_NCDESTROY undoes the binding. A handle whose property does not
 * name this object is merely attached, and destroying the object leaves that window alone.
 */
#include "framework/CWnd.h"
#include <atomic>

namespace {
const char kClassName[] = "KalvroWnd";
const char kProp[] = "KalvroObject";
std::atomic<DWORD> gUiThread{0};
CWnd* gMainWnd = nullptr;
}

CWnd* AfxGetMainWnd() { return gMainWnd; }
void AfxSetMainWnd(CWnd* wnd) { gMainWnd = wnd; }

// Until CreateEx has recorded a thread, the caller's own thread is answered, so by then any thread
// that asks takes itself for the interface thread.
DWORD CWnd::GetUiThreadId()
{
    DWORD t = gUiThread.load();
    return t ? t : ::GetCurrentThreadId();
}

CWnd::~CWnd()
{
    if (gMainWnd == this) gMainWnd = nullptr;
    if (!m_hWnd) return;
    if (FromHandlePermanent(m_hWnd) == this) {
        // Late messages must not reach a half-destroyed object.
        if (m_prevProc) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_prevProc));
        // Without the property StaticWndProc finds no object and goes to DefWindowProcA. That
        // covers windows of the framework's class, which have no previous procedure to restore.
        // PostNcDestroy is therefore not called on this path.
        Unbind(m_hWnd);
        HWND h = m_hWnd;
        m_hWnd = nullptr;
        ::DestroyWindow(h);
    }
    m_hWnd = nullptr;
}

const char* CWnd::ClassName()
{
    // Registered once, by the first call; a failure is kept as well, and every later call then
    // returns null.
    static ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = StaticWndProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return ::RegisterClassA(&wc);
    }();
    return atom ? kClassName : nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& r,
                    HWND parent, UINT id)
{
    if (m_hWnd) return FALSE;  // one object, one window
    if (!className) className = ClassName();
    if (!gUiThread.load()) gUiThread = ::GetCurrentThreadId();
    // For a child window the menu argument carries the control's id; for other windows id is
    // ignored.
    HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr;
    HWND h = ::CreateWindowExA(exStyle, className, title, style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, parent, menu, ::GetModuleHandleA(nullptr), this);
    if (!h) return FALSE;
    // A class that uses the trampoline was bound at WM_NCCREATE, inside CreateWindowExA. For a
    // system class the messages sent during creation have already passed this object by.
    if (!FromHandlePermanent(h)) SubclassWindow(h); // a system class: take it over now
    return TRUE;
}

BOOL CWnd::Attach(HWND hwnd)
{
    if (m_hWnd || !hwnd) return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    if (FromHandlePermanent(m_hWnd) != this) {
        // An attached window belongs to its parent.
        m_hWnd = nullptr;
        return TRUE;
    }
    // StaticWndProc clears m_hWnd and calls PostNcDestroy before this returns, so no member may be
    // used after the call.
    return ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    return hwnd ? static_cast<CWnd*>(::GetPropA(hwnd, kProp)) : nullptr;
}

void CWnd::GetWindowText(CString& text) const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    // The length leaves out the NUL but the size passed must count it: a text of 5 characters
    // needs 6.
    char* buf = text.GetBuffer(n + 1);
    int got = ::GetWindowTextA(m_hWnd, buf, n + 1);
    text.ReleaseBuffer(got >= 0 ? got : 0);
}

CString CWnd::GetDlgItemText(int id) const
{
    CString s;
    HWND item = GetDlgItem(id);
    if (!item) return s;
    int n = ::GetWindowTextLengthA(item);
    char* buf = s.GetBuffer(n + 1);
    int got = ::GetWindowTextA(item, buf, n + 1);
    s.ReleaseBuffer(got >= 0 ? got : 0);
    return s;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (m_prevProc) return ::CallWindowProcA(m_prevProc, m_hWnd, msg, wp, lp);
    return ::DefWindowProcA(m_hWnd, msg, wp, lp);
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!hwnd || FromHandlePermanent(hwnd)) return FALSE;
    // Bound before the procedure is swapped, so the first message to reach StaticWndProc already
    // finds its object.
    Bind(this, hwnd);
    m_prevProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWndProc)));
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND || msg == WM_NOTIFY) {
        // Reflect to the child first, when the child is one of ours.
        HWND child = msg == WM_COMMAND ? reinterpret_cast<HWND>(lp) : reinterpret_cast<NMHDR*>(lp)->hwndFrom;
        // A menu or accelerator command has no control handle, so child is null and nothing is
        // reflected.
        CWnd* c = child && child != m_hWnd ? FromHandlePermanent(child) : nullptr;
        LRESULT result = 0;
        if (c && c->OnChildNotify(msg, wp, lp, &result)) return result;
    }
    if (msg == WM_COMMAND && OnCommand(wp, lp)) return 0;
    if (msg == WM_NOTIFY) {
        LRESULT result = 0;
        if (OnNotify(wp, lp, &result)) return result;
    }
    return DefWindowProc(msg, wp, lp);
}

void CWnd::Bind(CWnd* wnd, HWND hwnd)
{
    wnd->m_hWnd = hwnd;
    ::SetPropA(hwnd, kProp, wnd);
}

void CWnd::Unbind(HWND hwnd)
{
    ::RemovePropA(hwnd, kProp);
}

LRESULT CWnd::Dispatch(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool* handled)
{
    *handled = true;
    try {
        return wnd->WindowProc(msg, wp, lp);
    } catch (...) {
        // An exception must not unwind through the system's frames.
        ::OutputDebugStringA("Kalvro: exception stopped at a window procedure\n");
        *handled = false;
        return 0;
    }
}

LRESULT CALLBACK CWnd::StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CWnd* wnd = FromHandlePermanent(hwnd);
    // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO for a top-level window,
    // find no object yet and get the default handling.
    if (!wnd && msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        wnd = static_cast<CWnd*>(cs->lpCreateParams);
        if (wnd) Bind(wnd, hwnd);
    }
    if (!wnd) return ::DefWindowProcA(hwnd, msg, wp, lp);
    bool handled;
    // Copied before the dispatch: a handler may delete the object, and the fallback below must not
    // read from it.
    WNDPROC prev = wnd->m_prevProc;
    LRESULT r = Dispatch(wnd, hwnd, msg, wp, lp, &handled);
    // After a caught exception the message still gets its class's default handling instead of a
    // bare 0.
    if (!handled) r = prev ? ::CallWindowProcA(prev, hwnd, msg, wp, lp) : ::DefWindowProcA(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        if (prev) ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
        wnd->m_prevProc = nullptr;
        Unbind(hwnd);
        wnd->m_hWnd = nullptr;
        // Last, because an override may delete the object; only the local r is used afterwards.
        wnd->PostNcDestroy();
    }
    return r;
}

BOOL CWnd::RegisterOwnClass(WNDCLASSA wc)
{
    wc.lpfnWndProc = StaticWndProc;
    if (!wc.hInstance) wc.hInstance = ::GetModuleHandleA(nullptr);
    // A class of that name registered earlier counts as success, but it keeps the procedure and
    // settings it was registered with.
    return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
