#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "shell/TulkView.h"
#include "shell/TulkTreeView.h"
#include "link/CommMessages.h"
#include "forms/MemoryBlock.h"
#include "forms/ConverterList.h"
#include "files/LoginDlg.h"
#include "framework/AfxIds.h"
#include "framework/CDockBar.h"
#include "framework/ModalLoop.h"
#include <cstdlib>

namespace {
BOOL RunLogin()
{
    LoginDlg dlg;
    return dlg.DoModal() == IDOK;
}

MainFrame::LoginStep gLoginStep = &RunLogin;

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_MOD, ID_INDICATOR_INS, ID_INDICATOR_DATE};
const UINT_PTR kJobCheckTimer = 1;
const UINT kJobCheckPeriodMs = 1000;

// The frame posts it to itself to hand on what it held while a modal loop was open.
UINT HandOnHeldMessage()
{
    static const UINT message = ::RegisterWindowMessageA("KalvroHandOnHeldWorkerMessages");
    return message;
}

// The height of a toolbar row with the activity picture in it.
int PictureRowHeight()
{
    return 4 * ::GetSystemMetrics(SM_CYEDGE) + 27;
}
}

void MainFrame::SetLoginStep(LoginStep step)
{
    gLoginStep = step;
}

MainFrame::MainFrame()
{
    // Printing is the page view's; the document's rule for the command still decides.
    auto toView = [this](UINT id) {
        TulkView* v = GetFormView();
        if (v && QueryCommand(id).m_enabled) v->SendMessage(WM_COMMAND, id, 0);
    };
    OnCmd(ID_FILE_PRINT, [toView] { toView(ID_FILE_PRINT_DIRECT); });
    OnCmd(ID_FILE_PRINT_DIRECT, [toView] { toView(ID_FILE_PRINT_DIRECT); });
    OnCmd(ID_FILE_PRINT_PREVIEW, [toView] { toView(ID_FILE_PRINT_PREVIEW); });
    OnCmd(ID_HELP_FINDER, [this] { OnHelpFinder(); });
    OnCmd(ID_DEFAULT_HELP, [this] { OnHelpFinder(); });
    OnCmd(ID_HELP, [this] { OnHelp(); });
    OnCmd(ID_CONTEXT_HELP, [this] { OnContextHelp(); });
    OnCmd(ID_NEXT_PANE, [this] { splitter.ActivateNext(FALSE); });
    OnCmd(ID_PREV_PANE, [this] { splitter.ActivateNext(TRUE); });
}

MainFrame::~MainFrame()
{
    FreeConverters();
}

TulkDoc* MainFrame::GetDocument() const
{
    return dynamic_cast<TulkDoc*>(GetActiveDocument());
}

TulkTreeView* MainFrame::GetTreeView() const
{
    return dynamic_cast<TulkTreeView*>(splitter.GetPane(0, 0));
}

TulkView* MainFrame::GetFormView() const
{
    return dynamic_cast<TulkView*>(splitter.GetPane(0, 1));
}

BOOL MainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The title is always the document string's first field, never the document's name.
    cs.style &= ~DWORD(FWS_ADDTOTITLE);
    return TRUE;
}

BOOL MainFrame::OnCreateClient(CREATESTRUCTA*, CCreateContext* context)
{
    // A frame without its panes is of no use: failing here fails the frame.
    if (!splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    if (!splitter.CreateView(0, 0, new TulkTreeView, CSize(0, 0), context)) return FALSE;
    if (!splitter.CreateView(0, 1, new TulkView, CSize(0, 0), context)) return FALSE;
    SetActiveView(GetFormView());
    return TRUE;
}

int MainFrame::OnCreate(CREATESTRUCTA* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!toolbar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !toolbar.LoadToolBar(GetResourceId()))
        return -1;
    if (!statusbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !statusbar.SetIndicators(kIndicators, 4))
        return -1;
    toolbar.SetBarStyle(toolbar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    AddControlBar(&toolbar);
    AddControlBar(&statusbar);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&toolbar, AFX_IDW_DOCKBAR_TOP);
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    if (!CreateAnimation()) return -1;
    LoadConverters();
    ::SetTimer(m_hWnd, kJobCheckTimer, kJobCheckPeriodMs, nullptr);
    // A login that is not confirmed ends the program at once.
    if (gLoginStep && !gLoginStep()) ::ExitProcess(0);
    return 0;
}

BOOL MainFrame::CreateAnimation()
{
    int w = 25 + 2 * ::GetSystemMetrics(SM_CXEDGE), h = 25 + 2 * ::GetSystemMetrics(SM_CYEDGE);
    // In the bar that holds the toolbar: the top dock bar, where it stays when the toolbar moves.
    if (!animation.Create("", WS_CHILD | WS_VISIBLE | WS_DISABLED | SS_BITMAP, CRect(0, 0, w, h),
                          toolbar.GetParent(), 0, WS_EX_CLIENTEDGE))
        return FALSE;
    RecalcLayout();
    // The height of the toolbar as a row, whatever the top bar keeps for the picture.
    if (toolbar.CalcFixedLayout(true).cy < PictureRowHeight()) toolbar.SetHeight(PictureRowHeight());
    RecalcLayout();
    return TRUE;
}

void MainFrame::OnSize(UINT type, int cx, int cy)
{
    PositionAnimation();
    CFrameWnd::OnSize(type, cx, cy);
}

void MainFrame::PositionAnimation()
{
    if (!animation.m_hWnd) return;
    RecalcLayout();
}

void MainFrame::RecalcLayout()
{
    // While the toolbar is shown, docked anywhere or floating, the top bar keeps room for the
    // activity picture; hidden, it takes the picture with it, as when it was docked at the top.
    if (CDockBar* top = GetDockBar(AFX_IDW_DOCKBAR_TOP))
        top->SetMinThickness(animation.m_hWnd && toolbar.IsVisible() ? PictureRowHeight() : 0);
    CFrameWnd::RecalcLayout();
    MoveAnimation();
}

void MainFrame::MoveAnimation()
{
    if (!animation.m_hWnd) return;
    RECT client, a;
    ::GetClientRect(::GetParent(animation.m_hWnd), &client);
    animation.GetWindowRect(&a);
    ::SetWindowPos(animation.m_hWnd, nullptr, client.right - (a.right - a.left), 1, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT MainFrame::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMM_SYSTEMNAME:
    case WM_COMM_BLOCK:
    case WM_COMM_FINISHED:
        held.Push(msg, wp, lp);
        HandOnHeld();
        return 0;
    case WM_COMM_STARTED:
        animation.Start();
        if (TulkDoc* doc = GetDocument()) doc->OnJobStarted();
        return 0;
    case WM_COMM_PROGRESS:
        if (TulkDoc* doc = GetDocument()) doc->SetProgressPos(int(wp));
        return 0;
    case WM_COMM_STATUS: {
        auto* text = reinterpret_cast<CString*>(lp);
        if (TulkDoc* doc = GetDocument()) doc->SetProgressText(text);
        delete text;
        return 0;
    }
    case WM_TIMER:
        if (wp != kJobCheckTimer) return CFrameWnd::WindowProc(msg, wp, lp);
        // A finished message that never came, or came too early for the document to take the
        // end, must not leave the document in a job for good.
        HandOnHeld();
        return 0;
    default:
        if (msg == HandOnHeldMessage()) {
            HandOnHeld();
            return 0;
        }
        return CFrameWnd::WindowProc(msg, wp, lp);
    }
}

void MainFrame::HandOnHeld()
{
    // A handler that opens a box goes on with the next message when it has returned.
    if (handingOn) return;
    {
        // Cleared also when a handler throws: what is left goes on at the next call.
        struct HandingOn {
            bool& on;
            ~HandingOn() { on = false; }
        } scope{handingOn};
        handingOn = true;
        MSG m;
        while (!ModalLoop::IsOpen() && held.Pop(m)) HandOn(m.message, m.wParam, m.lParam);
    }
    if (ModalLoop::IsOpen()) {
        ModalLoop::PostWhenClosed(m_hWnd, HandOnHeldMessage());
        return;
    }
    if (TulkDoc* doc = GetDocument())
        if (doc->TakeJobEnd()) animation.Stop();
}

void MainFrame::HandOn(UINT msg, WPARAM wp, LPARAM lp)
{
    TulkDoc* doc = GetDocument();
    switch (msg) {
    case WM_COMM_FINISHED:
        // The outcome travels in the job: wParam only repeats it.
        animation.Stop();
        if (doc) doc->TakeJobEnd();
        return;
    case WM_COMM_SYSTEMNAME:
        if (doc) doc->OnSystemNameRead(reinterpret_cast<CString*>(lp), wp == 1);
        else DeleteWorkerMessageObject(msg, lp);
        return;
    case WM_COMM_BLOCK:
        if (doc) doc->OnMemoryBlock(reinterpret_cast<MemoryBlock*>(lp));
        else DeleteWorkerMessageObject(msg, lp);
        return;
    default:
        return;
    }
}
