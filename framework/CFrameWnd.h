// The main window: menu, accelerators, bars along its edges, one client pane, and command routing
// (active view, then document, then frame, then application). A command whose update handler
// disables it is never run, whether it comes from the menu, a button, a key or a sent WM_COMMAND.
#pragma once
#include <vector>
#include "framework/CWnd.h"
#include "framework/CCmdUI.h"
#include <shellapi.h>

class CView;
class CDocument;
class CControlBar;

struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    BOOL LoadFrame(UINT id, CCreateContext* context);
    void RecalcLayout();
    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    void AddControlBar(CControlBar* bar);
    // The caption: the frame's title, after the document's when the frame style asks for it.
    void UpdateFrameTitle(const char* docTitle);
    void ShowControlBar(CControlBar* bar, BOOL show);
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
    virtual void OnSize(UINT type, int cx, int cy) { RecalcLayout(); }
    virtual void OnClose();
    virtual void OnDropFiles(HDROP drop);
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) override;
    BOOL RouteCmdMsg(UINT id, CmdCode code, CCmdUI* ui);
    void OnInitMenuPopup(HMENU menu);
    // The help context of what lies at a screen point: a toolbar button's command, else the
    // frame's own; 0 outside the frame.
    ULONG_PTR HelpContextAt(POINT screen) const;

    UINT m_nIDResource = 0;
    HACCEL m_hAccel = nullptr;
    HMENU m_hMenu = nullptr;
    CCreateContext* m_pContext = nullptr;
    CView* m_activeView = nullptr;
    std::vector<CControlBar*> m_bars;
    CString m_title;
    bool m_addToTitle = false;
};
