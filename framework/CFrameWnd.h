// The main window: menu, accelerators, bars along its edges, one client pane, and command routing
// (active view, then document, then frame, then application). A command whose update handler
// disables it is never run, whether it comes from the menu, a button, a key or a sent WM_COMMAND.
#pragma once
#include <memory>
#include <vector>
#include "framework/CWnd.h"
#include "framework/CCmdUI.h"
#include <shellapi.h>

class CView;
class CDocument;
class CControlBar;
class CDockBar;
class CDockContext;
class CMiniFrameWnd;

struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    BOOL LoadFrame(UINT id, CCreateContext* context);
    // Places the bars that do not dock, the dock bars inside them, and the client pane within.
    virtual void RecalcLayout();
    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    void AddControlBar(CControlBar* bar);
    // The caption: the frame's title, after the document's when the frame style asks for it.
    void UpdateFrameTitle(const char* docTitle);
    // Shows or hides a bar where it is: docked, or its floating window.
    void ShowControlBar(CControlBar* bar, BOOL show);

    // Docking (CFrameWndDock.cpp): dock bars, hidden while empty, on the sides align allows
    // (CBRS_ALIGN_*); the status bar stays outside them.
    void EnableDocking(DWORD align);
    // Docks a bar on a side (AFX_IDW_DOCKBAR_*; 0: the first of top, bottom, left, right that the
    // frame and the bar allow), as a row or a column; shown or hidden as before.
    void DockControlBar(CControlBar* bar, UINT side = 0);
    // Floats a bar in its tool window, whose top-left goes to a screen point.
    void FloatControlBar(CControlBar* bar, POINT screen);
    // A docked bar floats where it floated last (where it is, the first time); a floating one
    // docks where it was docked last.
    void ToggleDocking(CControlBar* bar);
    // Hides the floating bars' windows while the frame is minimised, and shows them again after.
    void ShowFloatingBarsWithFrame(bool show);
    // A press on a bar's gripper, its floating caption or the bar beside its buttons (screen point)
    // starts dragging it.
    void StartDrag(CControlBar* bar, POINT screen);
    CDockBar* GetDockBar(UINT side) const;
    const CDockContext& GetDockContext() const { return *m_dockContext; }
    // Where the dock bars lie: the client area inside the bars that do not dock (screen).
    CRect GetDockArea() const;
    // Escape ends a drag, Ctrl changes where it would drop; TRUE when the key was taken.
    BOOL PreTranslateDragKey(const MSG* msg);

    // The windows of ours that a frame owns (a floating bar's window, a modeless dialog) stay
    // above it (CFrameWndOwned.cpp). Ownership alone keeps them there on Windows; under Wine a
    // real click into the frame or an exposure of it can put the frame above them. So while the
    // program is active and the frame takes input they are topmost; otherwise (another program
    // is active, a modal box of the frame is open) they lie right above the frame, below what
    // covers it. An owned window being shown (WM_WINDOWPOSCHANGING) asks for its place here.
    static void PlaceOwnedWindow(HWND wnd, WINDOWPOS* pos);
    // Posted to a frame once the focus has moved into or within it, or the activation has come
    // to it: it raises its owned windows again, once however many such changes came meanwhile.
    static UINT PlaceOwnedWindowsMessage();
    void PlaceOwnedWindowsOnce();
    // The program is active (the foreground window is one of the frame's thread) and the frame
    // takes input.
    bool KeepsOwnedWindowsTopmost() const;
    // The counted modal state (CFrameWndModal.cpp). While a modal window of the program is open
    // (RunModal), the frame and the windows of ours it owns wait disabled until the last modal
    // window has closed, however their ends interleave (a box over a box, boxes of two threads).
    // The modal window's own owner is left to the system, which disables it for the window's
    // life and enables it as the window goes, so that the activation comes back to it.
    void BeginModalState(HWND owner);
    void EndModalState();
    bool InModalState() const { return m_modalCount > 0; }
    // Whether the modal state holds a window disabled.
    bool HoldsInModalState(HWND wnd) const;
    // The main frame's window: a modal window of another thread enters and leaves its state
    // through ModalStateMessage (wParam 1 and the owner, or 0), so the count lives on the
    // frame's own thread. Null while there is none.
    static HWND ModalFrameWindow();
    static UINT ModalStateMessage();
    static const WPARAM kHandOnActivation = 2;  // posted: the frame passes the activation on
    void SetMessageText(const char* text);
    void SetMessageText(UINT id);
    HACCEL GetAccelerators() const { return m_hAccel; }
    UINT GetResourceId() const { return m_nIDResource; }

    // Asks the update handlers along the route about a command; a command nobody handles is disabled.
    CCmdUI QueryCommand(UINT id);
    // Runs a command when its update handlers allow it; FALSE when it was disabled or unhandled.
    BOOL ExecuteCommand(UINT id);
    // Brings the toolbar and status bar up to date (the application calls it when idle).
    void OnIdleUpdateCmdUI();

    // Help from the application's help file: its contents, the main window's topic (F1), and the
    // help mode in which the next click chooses the topic (Shift+F1); a key or another button ends
    // the mode without help.
    void OnHelpFinder();
    void OnHelp();
    void OnContextHelp();

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs) { return TRUE; }
    virtual int OnCreate(CREATESTRUCTA* cs);
    virtual BOOL OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context) { return TRUE; }
    // The framework's size handling: lays the frame out, unless a frame's own handling before it
    // already did during this WM_SIZE (one layout per resize).
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnClose();
    virtual void OnDropFiles(HDROP drop);
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) override;
    BOOL RouteCmdMsg(UINT id, CmdCode code, CCmdUI* ui);
    void OnInitMenuPopup(HMENU menu);
    // The help context of what lies at a screen point: a toolbar button's command, else the
    // frame's own; 0 outside the frame.
    ULONG_PTR HelpContextAt(POINT screen) const;
    // Puts the owned windows shown now where KeepsOwnedWindowsTopmost says; programActive
    // tells it while the activation moves (WM_ACTIVATEAPP), when the foreground may not yet.
    // A window already in its band stays where it is, unless `raise` (the focus or the
    // activation moved, and the frame may lie above it on the display).
    void PlaceOwnedWindows();
    void PlaceOwnedWindows(bool programActive, bool raise);
    bool ProgramActive() const;
    bool OwnedWindowsTopmost(bool programActive) const;
    // Focus changes of the thread are watched while a frame exists.
    static void WatchFocus(bool watch);
    // Out of the topmost band, right after `after` (a window that is not topmost, or
    // HWND_NOTOPMOST), whatever became of `after` meanwhile.
    static void LeaveTopmostBand(HWND wnd, HWND after, HWND frame);
    // The windows of ours that the frame owns, shown or not, top first: the floating bars'
    // windows and the modeless dialogs it keeps on top.
    static std::vector<HWND> OwnedWindowsOfOurs(HWND frame);
    // Minimised or hidden, the frame takes its floating bars and the other windows it owns off
    // the screen, and brings back those it took when it is shown again.
    void ShowOwnedWindowsWithFrame(bool show);
    // The main frame's window is ModalFrameWindow while it exists.
    void SetModalFrame(bool set);
    // A window of the modal state enabled meanwhile: an enable that ends one modal window while
    // another still waits is taken back.
    void OnEnabledInModalState(HWND wnd);
    static LRESULT CALLBACK EnableHook(int code, WPARAM wp, LPARAM lp);
    // Once a modal window has gone while others wait, one of them comes above the frame and
    // takes the activation, rather than the disabled frame.
    void ActivateWaitingModalWindow();

    UINT m_nIDResource = 0;
    HACCEL m_hAccel = nullptr;
    HMENU m_hMenu = nullptr;
    CCreateContext* m_pContext = nullptr;
    CView* m_activeView = nullptr;
    std::vector<CControlBar*> m_bars;
    std::unique_ptr<CDockBar> m_dockBars[4];  // top, left, right, bottom
    std::vector<std::unique_ptr<CMiniFrameWnd>> m_floatFrames;
    std::unique_ptr<CDockContext> m_dockContext;
    CRect m_dockArea;  // client coordinates
    CString m_title;
    bool m_addToTitle = false;
    bool m_watchingFocus = false;
    bool m_placePosted = false;
    int m_modalCount = 0;
    std::vector<HWND> m_modalHeld;      // disabled by the modal state, enabled when it ends
    std::vector<HWND> m_modalSubjects;  // the frame and its windows of ours when it began
    unsigned m_layouts = 0;        // layouts done so far
    unsigned m_layoutsAtSize = 0;  // ... when the WM_SIZE being handled came
};
