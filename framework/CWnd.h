// Thin wrapper of a window. A CWnd made by Create* owns its window; one attached by
// Attach (a dialog's control) only refers to it.
// Our own windows reach their object through one trampoline: the object pointer is stored
// at creation and cleared at WM_NCDESTROY; no exception leaves a window procedure.
// Windows of other classes may use it too: register them with CWnd::StaticWndProc via RegisterOwnClass.
#pragma once
#include <windows.h>
#include "framework/CString.h"
#include "framework/CRect.h"
#include "framework/CCmdTarget.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Takes over a window of another class: its messages reach this object first, the rest go to
    // the class's own procedure.
    BOOL SubclassWindow(HWND hwnd);
    // Creates a window of the framework's class (or of className when given; a system class is
    // subclassed so that this object still sees its messages).
    BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                  HWND parent, UINT id);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL DestroyWindow();
    static CWnd* FromHandlePermanent(HWND hwnd);

    // The framework's window class, registered on first use.
    static const char* ClassName();
    // Registers a further class whose window procedure is the trampoline.
    static BOOL RegisterOwnClass(WNDCLASSA wc);

    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageA(m_hWnd, msg, wp, lp); }
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageA(m_hWnd, msg, wp, lp); }
    BOOL ShowWindow(int cmd) const { return ::ShowWindow(m_hWnd, cmd); }
    BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    void SetWindowText(const char* text) const { ::SetWindowTextA(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    CString GetWindowText() const { CString s; GetWindowText(s); return s; }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    void SetDlgItemText(int id, const char* text) const { ::SetDlgItemTextA(m_hWnd, id, text); }
    CString GetDlgItemText(int id) const;
    void GetClientRect(RECT* r) const { ::GetClientRect(m_hWnd, r); }
    void GetWindowRect(RECT* r) const { ::GetWindowRect(m_hWnd, r); }
    void MoveWindow(const RECT& r, BOOL repaint = TRUE) const
    {
        ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
    }
    void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    HWND SetFocus() const { return ::SetFocus(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

    // The thread that runs the windows (set by the first window created).
    static DWORD GetUiThreadId();

protected:
    // Every message of an own window arrives here first.
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // WM_COMMAND: TRUE when handled.
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp) { return FALSE; }
    // WM_NOTIFY: TRUE when handled, *result the answer.
    virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) { return FALSE; }
    // The default processing of the window's class.
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // Called after the window is gone (object pointer already cleared).
    virtual void PostNcDestroy() {}
    // A child's WM_COMMAND or WM_NOTIFY given back to the child first; TRUE when it took it.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) { return FALSE; }
    WNDPROC m_prevProc = nullptr;

    // Runs one message through the object with the exception guard.
    static LRESULT Dispatch(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool* handled);
    // The object of a window is kept in a window property, so it never meets the user data
    // that subclassed controls keep for themselves.
    static void Bind(CWnd* wnd, HWND hwnd);
    static void Unbind(HWND hwnd);

private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    friend class CDialog;
};

// The main window, once one exists (null in tests that have none).
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* wnd);
