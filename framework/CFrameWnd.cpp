#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <algorithm>
#include <vector>
#include "framework/CFrameWnd.h"
#include "framework/ModalLoop.h"
#include "framework/CView.h"
#include "framework/CDocument.h"
#include "framework/CControlBar.h"
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "framework/CMiniFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CWinApp.h"
#include "framework/AfxIds.h"
#include <windowsx.h>

CFrameWnd::CFrameWnd() : m_dockContext(new CDockContext(this))
{
    OnCmd(ID_APP_EXIT, [this] { PostMessage(WM_CLOSE); });
    OnCmd(ID_VIEW_TOOLBAR, [this] {
        for (CControlBar* b : m_bars)
            if (b->GetDlgCtrlID() == AFX_IDW_TOOLBAR) ShowControlBar(b, !b->IsVisible());
    });
    OnUpdate(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) {
        for (CControlBar* b : m_bars)
            if (b->GetDlgCtrlID() == AFX_IDW_TOOLBAR) ui->SetCheck(b->IsVisible());
    });
    OnCmd(ID_VIEW_STATUS_BAR, [this] {
        for (CControlBar* b : m_bars)
            if (b->GetDlgCtrlID() == AFX_IDW_STATUS_BAR) ShowControlBar(b, !b->IsVisible());
    });
    OnUpdate(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) {
        for (CControlBar* b : m_bars)
            if (b->GetDlgCtrlID() == AFX_IDW_STATUS_BAR) ui->SetCheck(b->IsVisible());
    });
}

// The accelerator table comes from the resources: the system frees it with the module.
CFrameWnd::~CFrameWnd()
{
    // A window destroyed with its object sends its last messages to no one.
    if (m_watchingFocus) WatchFocus(false);
}

BOOL CFrameWnd::LoadFrame(UINT id, CCreateContext* context)
{
    m_nIDResource = id;
    HINSTANCE inst = ::GetModuleHandleA(nullptr);
    CString title = LoadStr(id);
    int nl = title.Find('\n');
    if (nl >= 0) title = title.Left(nl);
    CREATESTRUCTA cs = {};
    cs.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | FWS_ADDTOTITLE;
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.lpszName = title;
    if (!PreCreateWindow(cs)) return FALSE;
    m_title = title;
    m_addToTitle = (cs.style & FWS_ADDTOTITLE) != 0;
    cs.style &= ~DWORD(FWS_ADDTOTITLE);
    m_hMenu = ::LoadMenuA(inst, MAKEINTRESOURCEA(id));
    m_hAccel = ::LoadAcceleratorsA(inst, MAKEINTRESOURCEA(id));
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        wc.hIcon = ::LoadIconA(inst, MAKEINTRESOURCEA(id));
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "KalvroFrame";
        registered = RegisterOwnClass(wc);
    }
    m_pContext = context;
    if (AfxGetMainWnd() == nullptr) AfxSetMainWnd(this);
    HWND h = ::CreateWindowExA(cs.dwExStyle, "KalvroFrame", cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                               nullptr, m_hMenu, inst, this);
    m_pContext = nullptr;
    if (!h) {
        if (AfxGetMainWnd() == this) AfxSetMainWnd(nullptr);
        // A window that never came to be did not take the menu with it.
        if (m_hMenu && ::IsMenu(m_hMenu)) ::DestroyMenu(m_hMenu);
        m_hMenu = nullptr;
        return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCTA* cs)
{
    return OnCreateClient(cs, m_pContext) ? 0 : -1;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* view)
{
    m_activeView = view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    if (!m_activeView && doc && !doc->GetViews().empty()) SetActiveView(doc->GetViews().front());
    if (doc)
        for (CView* v : doc->GetViews()) v->OnInitialUpdate();
    if (makeVisible) {
        ShowWindow(SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::UpdateFrameTitle(const char* docTitle)
{
    if (!m_hWnd) return;
    CString text = m_title;
    if (m_addToTitle && docTitle && *docTitle) text = CString(docTitle) + " - " + m_title;
    if (GetWindowText() != text) SetWindowText(text);
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end()) m_bars.push_back(bar);
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show)
{
    bar->m_hiddenWithFrame = false;
    if (bar->m_floating && bar->m_floatFrame) {
        // The bar stays shown inside its window; the window comes and goes.
        bar->ShowWindow(SW_SHOWNA);
        bar->m_floatFrame->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    } else {
        bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    RecalcLayout();
}

void CFrameWnd::OnSize(UINT, int, int)
{
    if (m_layouts == m_layoutsAtSize) RecalcLayout();
}

void CFrameWnd::RecalcLayout()
{
    if (!m_hWnd) return;
    ++m_layouts;
    CRect client;
    GetClientRect(&client);
    for (CControlBar* bar : m_bars) {
        if (bar->m_dockBar || bar->m_floating) continue;  // the dock bars place it
        if (!bar->m_hWnd || !bar->IsWindowVisible()) continue;
        int h = bar->GetBarHeight();
        if (bar->IsAtBottom()) {
            ::MoveWindow(bar->m_hWnd, client.left, client.bottom - h, client.Width(), h, TRUE);
            client.bottom -= h;
            if (auto* sb = dynamic_cast<CStatusBar*>(bar)) sb->Layout();
        } else {
            ::MoveWindow(bar->m_hWnd, client.left, client.top, client.Width(), h, TRUE);
            client.top += h;
        }
    }
    m_dockArea = client;
    if (m_dockBars[0] || m_dockBars[1] || m_dockBars[2] || m_dockBars[3]) {
        auto thickness = [this](int i) { return m_dockBars[i] ? m_dockBars[i]->CalcThickness() : 0; };
        const int top = thickness(0), left = thickness(1), right = thickness(2), bottom = thickness(3);
        const int inner = std::max<int>(0, client.Height() - top - bottom);
        const CRect places[4] = {
            CRect(client.left, client.top, client.right, client.top + top),
            CRect(client.left, client.top + top, client.left + left, client.top + top + inner),
            CRect(client.right - right, client.top + top, client.right, client.top + top + inner),
            CRect(client.left, client.bottom - bottom, client.right, client.bottom),
        };
        for (int i = 0; i < 4; ++i)
            if (m_dockBars[i]) m_dockBars[i]->Layout(places[i]);
        client.SetRect(client.left + left, client.top + top, client.right - right, client.bottom - bottom);
    }
    if (HWND pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, client.left, client.top, client.Width(), std::max<LONG>(0, client.Height()), TRUE);
}

void CFrameWnd::SetMessageText(const char* text)
{
    for (CControlBar* b : m_bars)
        if (auto* sb = dynamic_cast<CStatusBar*>(b)) sb->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    CString s = LoadStr(id);
    int nl = s.Find('\n');
    SetMessageText(nl >= 0 ? s.Left(nl) : s);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui)
{
    return RouteCmdMsg(id, code, ui);
}

BOOL CFrameWnd::RouteCmdMsg(UINT id, CmdCode code, CCmdUI* ui)
{
    if (m_activeView && m_activeView->OnCmdMsg(id, code, ui)) return TRUE;
    if (CDocument* doc = GetActiveDocument())
        if (doc->OnCmdMsg(id, code, ui)) return TRUE;
    if (CWnd::OnCmdMsg(id, code, ui)) return TRUE;
    if (CWinApp* app = AfxGetApp())
        if (app->OnCmdMsg(id, code, ui)) return TRUE;
    return FALSE;
}

CCmdUI CFrameWnd::QueryCommand(UINT id)
{
    CCmdUI ui(id);
    if (!RouteCmdMsg(id, CmdCode::Update, &ui)) ui.m_enabled = RouteCmdMsg(id, CmdCode::Probe, nullptr);
    return ui;
}

BOOL CFrameWnd::ExecuteCommand(UINT id)
{
    if (!QueryCommand(id).m_enabled) return FALSE;
    return RouteCmdMsg(id, CmdCode::Command, nullptr);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (CControlBar* b : m_bars)
        if (b->m_hWnd && b->IsWindowVisible()) b->OnUpdateCmdUI(this);
}

void CFrameWnd::OnInitMenuPopup(HMENU menu)
{
    int n = ::GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        UINT id = ::GetMenuItemID(menu, i);
        if (id == 0 || id == UINT(-1)) continue; // separator or submenu
        CCmdUI ui = QueryCommand(id);
        ::EnableMenuItem(menu, UINT(i), MF_BYPOSITION | (ui.m_enabled ? MF_ENABLED : MF_GRAYED));
        ::CheckMenuItem(menu, UINT(i), MF_BYPOSITION | (ui.m_check ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CFrameWnd::OnClose()
{
    // A close that arrives while a dialog or message box of the program runs (its loop
    // dispatches it) is refused: the document may be on the stack beneath that box. So is one
    // while a box of another thread (the transfer worker's) waits over the frame.
    if (!IsWindowEnabled() || InModalState() || ModalLoop::IsOpen()) return;
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) return;
    DestroyWindow();
}

void CFrameWnd::OnDropFiles(HDROP drop)
{
    // The frame waits under a modal window, also one of another thread: nothing is opened.
    if (InModalState()) {
        ::DragFinish(drop);
        return;
    }
    UINT n = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    // The whole path, however long: cut short it would name another file. The application
    // refuses one too long for the file calls.
    UINT length = n > 0 ? ::DragQueryFileA(drop, 0, nullptr, 0) : 0;
    std::vector<char> path(size_t(length) + 1, 0);
    if (length > 0 && ::DragQueryFileA(drop, 0, path.data(), length + 1) == length) {
        ::SetActiveWindow(m_hWnd);
        if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(path.data());
    }
    ::DragFinish(drop);
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == PlaceOwnedWindowsMessage()) {
        m_placePosted = false;
        PlaceOwnedWindows(ProgramActive(), true);
        return 0;
    }
    if (msg == ModalStateMessage()) {
        if (wp == kHandOnActivation) {
            if (InModalState()) ActivateWaitingModalWindow();
        } else if (wp) {
            BeginModalState(reinterpret_cast<HWND>(lp));
        } else {
            EndModalState();
        }
        return 0;
    }
    switch (msg) {
    case WM_CREATE:
        WatchFocus(true);
        m_watchingFocus = true;
        if (AfxGetMainWnd() == this) SetModalFrame(true);
        return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lp));
    case WM_NCDESTROY:
        if (m_watchingFocus) WatchFocus(false);
        m_watchingFocus = false;
        SetModalFrame(false);
        break;
    case WM_SIZE:
        ShowOwnedWindowsWithFrame(wp != SIZE_MINIMIZED && ::IsWindowVisible(m_hWnd));
        m_layoutsAtSize = m_layouts;
        OnSize(UINT(wp), LOWORD(lp), HIWORD(lp));
        PlaceOwnedWindows();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        // Hidden without being minimised, the frame takes them off the screen too.
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
        if (pos->flags & SWP_HIDEWINDOW) ShowOwnedWindowsWithFrame(false);
        else if ((pos->flags & SWP_SHOWWINDOW) && !::IsIconic(m_hWnd)) ShowOwnedWindowsWithFrame(true);
        break;
    }
    case WM_ACTIVATEAPP:
        // Out of the topmost band at once, before another program's window comes up; back in
        // once the activation has settled.
        if (wp) PlaceOwnedWindowsOnce();
        else PlaceOwnedWindows(false, false);
        break;
    case WM_ENABLE:
        // A modal box of the frame comes above it, and so above what it owns.
        PlaceOwnedWindows();
        break;
    case WM_COMMAND: {
        // Menus, accelerators and the toolbar carry commands; other children's notifications
        // are never taken for one.
        HWND from = reinterpret_cast<HWND>(lp);
        bool fromBar = false;
        for (CControlBar* b : m_bars) fromBar |= from && from == b->m_hWnd;
        if (from == nullptr || fromBar) {
            UINT id = LOWORD(wp);
            if (id != 0) ExecuteCommand(id);
            return 0;
        }
        break;
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code == TTN_GETDISPINFOA) {
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(lp);
            static CString tip;
            tip = LoadStr(UINT(hdr->idFrom));
            int nl = tip.Find('\n');
            tip = nl >= 0 ? tip.Mid(nl + 1) : CString();
            info->lpszText = const_cast<char*>(tip.c_str());
            SetMessageText(UINT(hdr->idFrom));
            return 0;
        }
        break;
    }
    case WM_INITMENUPOPUP:
        if (!HIWORD(lp)) OnInitMenuPopup(reinterpret_cast<HMENU>(wp));
        return 0;
    case WM_MENUSELECT: {
        UINT id = LOWORD(wp), flags = HIWORD(wp);
        if (flags == 0xFFFF && lp == 0) SetMessageText(AFX_IDS_IDLEMESSAGE);
        else if (!(flags & (MF_POPUP | MF_SEPARATOR)) && id) SetMessageText(id);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (m_dockContext->IsTracking()) {
            POINT p = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            ::ClientToScreen(m_hWnd, &p);
            if (msg == WM_MOUSEMOVE) m_dockContext->Move(p, (wp & MK_CONTROL) != 0);
            else m_dockContext->Drop(p, (wp & MK_CONTROL) != 0);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (m_dockContext->IsTracking() && reinterpret_cast<HWND>(lp) != m_hWnd) m_dockContext->Cancel();
        break;
    case WM_CANCELMODE:
        if (m_dockContext->IsTracking()) m_dockContext->Cancel();
        break;
    case WM_ACTIVATE:
        // A drag whose window is no longer the active one would drop at the next release.
        if (LOWORD(wp) == WA_INACTIVE && m_dockContext->IsTracking()) m_dockContext->Cancel();
        // The program's first activation need not come with WM_ACTIVATEAPP.
        if (LOWORD(wp) != WA_INACTIVE) PlaceOwnedWindowsOnce();
        // Activated while it waits (as a modal window of another thread went), it hands the
        // activation on to a modal window still open, once the system is done with it.
        if (LOWORD(wp) != WA_INACTIVE && InModalState()) PostMessage(ModalStateMessage(), kHandOnActivation, 0);
        break;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wp));
        return 0;
    case WM_SETFOCUS:
        if (m_activeView && m_activeView->m_hWnd) ::SetFocus(m_activeView->m_hWnd);
        return 0;
    case WM_DESTROY:
        // The outline's windows are not the frame's: they would stay on the screen.
        if (m_dockContext->IsTracking()) m_dockContext->Cancel();
        // The document goes with its window, before the application's own end; its views go
        // after it, with their windows.
        if (CDocument* doc = GetActiveDocument()) doc->OnCloseDocument();
        if (AfxGetMainWnd() == this) {
            if (CWinApp* app = AfxGetApp()) app->CloseHelp();
            ::PostQuitMessage(0);
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}
