// The program's one top-level window: splitter (page tree | page view), toolbar (docked on any side
// or floating), the activity picture at the right end of the top dock bar, status bar; loads the converter scripts and runs the login when it is created; hands
// the transfer worker's messages to the document.
#pragma once
#include "framework/CFrameWnd.h"
#include "framework/CSplitterWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CToolBar.h"
#include "shell/AnimateWnd.h"
#include "shell/HeldWorkerMessages.h"

class TulkDoc;
class TulkView;
class TulkTreeView;

class MainFrame : public CFrameWnd {
public:
    MainFrame();
    ~MainFrame() override;

    TulkDoc* GetDocument() const;
    TulkView* GetFormView() const;
    TulkTreeView* GetTreeView() const;
    CSplitterWnd& GetSplitter() { return splitter; }
    CToolBar& GetToolBar() { return toolbar; }
    CStatusBar& GetStatusBar() { return statusbar; }
    void RecalcLayout() override;
    AnimateWnd& GetAnimation() { return animation; }

    // How the login is run at creation (the login dialog unless a test replaces it); FALSE ends
    // the process with exit code 0.
    using LoginStep = BOOL (*)();
    static void SetLoginStep(LoginStep step);

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(CREATESTRUCTA* cs) override;
    BOOL OnCreateClient(CREATESTRUCTA* cs, CCreateContext* context) override;
    // The picture is placed before the framework's size handling, which then lays out no more.
    void OnSize(UINT type, int cx, int cy) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL CreateAnimation();
    // Lays the frame out, which puts the picture at the right end of the top bar.
    void PositionAnimation();
    void MoveAnimation();

private:
    // Hands the held worker messages to the document in order, then looks for the job's end;
    // while a modal loop is open, once it has closed.
    void HandOnHeld();
    void HandOn(UINT msg, WPARAM wp, LPARAM lp);

    // Constructed in this order: splitter, status bar, toolbar, animation.
    CSplitterWnd splitter;
    CStatusBar statusbar;
    CToolBar toolbar;
    AnimateWnd animation;
    // The system name, the blocks and the end may replace or free what the opener of a modal
    // loop still uses (a form, its controls, its events): they wait here meanwhile.
    HeldWorkerMessages held;
    bool handingOn = false;
};
