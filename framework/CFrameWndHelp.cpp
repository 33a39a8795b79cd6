// The frame's help commands: the help file's contents, F1 and the Shift+F1 help mode.
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/CControlBar.h"
#include "framework/CMiniFrameWnd.h"
#include "framework/AfxIds.h"
#include "framework/ModalLoop.h"
#include <commctrl.h>
#include <windowsx.h>

void CFrameWnd::OnHelpFinder()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_FINDER);
}

void CFrameWnd::OnHelp()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(HID_BASE_RESOURCE + m_nIDResource, HELP_CONTEXT);
}

void CFrameWnd::OnContextHelp()
{
    if (!m_hWnd || ::GetCapture()) return;
    ::SetCapture(m_hWnd);
    HCURSOR help = ::LoadCursorA(nullptr, IDC_HELP);
    HCURSOR old = ::SetCursor(help);
    ULONG_PTR context = 0;
    bool done = false;
    MSG msg;
    // It dispatches the program's messages while the command that started it waits on the stack.
    ModalLoop loop;
    // A message handled here may destroy the frame: then the mode ends.
    while (!done && m_hWnd && ::GetCapture() == m_hWnd) {
        if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            // The quit message belongs to the application's loop.
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN: {
            POINT p = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (msg.message == WM_LBUTTONDOWN) ::ClientToScreen(msg.hwnd, &p);
            context = HelpContextAt(p);
            done = true;
            break;
        }
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
            done = true;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Shift, still held from Shift+F1, repeats; it ends nothing.
            done = msg.wParam != VK_SHIFT && msg.wParam != VK_CONTROL && msg.wParam != VK_MENU;
            break;
        default:
            if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK)) {
                ::SetCursor(help);
            } else if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            break;
        }
    }
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    ::SetCursor(old);
    if (context)
        if (CWinApp* app = AfxGetApp()) app->WinHelp(context, HELP_CONTEXT);
}

ULONG_PTR CFrameWnd::HelpContextAt(POINT screen) const
{
    if (!m_hWnd) return 0;
    // The deepest visible window of the frame under the point; a floating bar's window lies
    // above the frame.
    HWND at = nullptr;
    for (CControlBar* bar : m_bars) {
        RECT r;
        if (bar->IsFloating() && bar->IsVisible() && ::GetWindowRect(bar->GetFloatingFrame()->m_hWnd, &r) &&
            ::PtInRect(&r, screen))
            at = bar->GetFloatingFrame()->m_hWnd;
    }
    RECT frame;
    if (!at && ::GetWindowRect(m_hWnd, &frame) && ::PtInRect(&frame, screen)) at = m_hWnd;
    if (!at) return 0;
    for (;;) {
        POINT c = screen;
        ::ScreenToClient(at, &c);
        HWND child = ::ChildWindowFromPointEx(at, c, CWP_SKIPINVISIBLE);
        if (!child || child == at) break;
        at = child;
    }
    char cls[64] = {};
    ::GetClassNameA(at, cls, sizeof cls);
    if (!lstrcmpiA(cls, TOOLBARCLASSNAMEA)) {
        POINT c = screen;
        ::ScreenToClient(at, &c);
        int index = int(::SendMessageA(at, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&c)));
        TBBUTTON button = {};
        if (index >= 0 && ::SendMessageA(at, TB_GETBUTTON, WPARAM(index), reinterpret_cast<LPARAM>(&button)) &&
            !(button.fsStyle & TBSTYLE_SEP) && button.idCommand > 0)
            return HID_BASE_COMMAND + UINT(button.idCommand);
    }
    return HID_BASE_RESOURCE + m_nIDResource;
}
