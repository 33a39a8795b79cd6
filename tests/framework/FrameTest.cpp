/*
 * Drives a frame window made by a single document template through window messages, and reads back
 * what its menu, bars, splitter and command handlers did. View, document, frame and application
 * append a line to gCalls when a handler runs, and the views and the document also when they are
 * deleted, so one list shows both the routing of commands and the order of destruction. The
 * fixture resets the shared globals, opens a document through OnFileNew and makes the right view
 * active; the tests start from that state. The test of a failing client builds its own
 * application, since the fixture insists on a frame.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/CWinApp.h"
#include "framework/CFrameWnd.h"
#include "framework/CDocument.h"
#include "framework/CView.h"
#include "framework/CSplitterWnd.h"
#include "framework/CToolBar.h"
#include "framework/CStatusBar.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/AfxIds.h"

namespace {
std::vector<std::string> gCalls;
bool gSaveEnabled = true;
// Makes OnCreateClient refuse, and with it the creation of the frame.
bool gClientFails = false;

const UINT kSave = ID_FILE_SAVE, kNew = ID_FILE_NEW, kAbout = ID_APP_ABOUT, kInsert = 32799;

struct TestView : CView {
    explicit TestView(const char* name) : name_(name)
    {
        // Of the two views just the right one takes New, so changing the active view decides
        // whether the command stops at the view or goes on to the document.
        if (name_ == "right") OnCmd(kNew, [] { gCalls.push_back("view:new"); });
    }
    ~TestView() override { gCalls.push_back("view:deleted"); }
    std::string name_;
};

// Its New and Save overlap with handlers of the right view, the frame and the application, so
// gCalls tells which one won. Save and the INS pane hang on the same flag, which lets one switch
// test a command, a button and a pane together.
struct TestDoc : CDocument {
    ~TestDoc() override { gCalls.push_back("doc:deleted"); }
    TestDoc()
    {
        OnCmd(kNew, [] { gCalls.push_back("doc:new"); });
        OnCmd(kSave, [] { gCalls.push_back("doc:save"); });
        OnUpdate(kSave, [](CCmdUI* ui) { ui->Enable(gSaveEnabled); });
        OnUpdate(ID_INDICATOR_INS, [](CCmdUI* ui) { ui->Enable(gSaveEnabled); });
        OnUpdate(ID_INDICATOR_DATE, [](CCmdUI* ui) { ui->SetText("5 mars, 2024"); });
    }
};

struct TestFrame : CFrameWnd {
    TestFrame()
    {
        // Save is handled by the document too, so this entry in gCalls would mean that the frame
        // was asked too early. About has no other handler and shows that the frame is reached at
        // all.
        OnCmd(kSave, [] { gCalls.push_back("frame:save"); });
        OnCmd(kAbout, [] { gCalls.push_back("frame:about"); });
    }
    int OnCreate(CREATESTRUCTA* cs) override
    {
        // Returning -1 from here makes the window creation fail, so a missing bar resource stops
        // the fixture early instead of giving a frame without bars.
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        if (!toolbar.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP) || !toolbar.LoadToolBar(128)) return -1;
        // The order fixes the indices the tests read: 1 is MOD, 2 is INS, 3 is the date.
        static const UINT panes[] = {ID_SEPARATOR, ID_INDICATOR_MOD, ID_INDICATOR_INS, ID_INDICATOR_DATE};
        if (!status.Create(this) || !status.SetIndicators(panes, 4)) return -1;
        AddControlBar(&toolbar);
        AddControlBar(&status);
        // Comes after both bars are added, so that the layout leaves room for them around the
        // splitter.
        RecalcLayout();
        return 0;
    }
    BOOL OnCreateClient(CREATESTRUCTA*, CCreateContext* context) override
    {
        if (gClientFails) return FALSE;
        splitter.CreateStatic(this, 1, 2);
        // Nothing here deletes the views: they go with their windows, as the closing test checks,
        // so left and right must not be used after that.
        left = new TestView("left");
        right = new TestView("right");
        splitter.CreateView(0, 0, left, CSize(0, 0), context);
        splitter.CreateView(0, 1, right, CSize(0, 0), context);
        return TRUE;
    }
    void OnSize(UINT type, int cx, int cy) override
    {
        if (layoutFirst) RecalcLayout();
        CFrameWnd::OnSize(type, cx, cy);
    }
    CSplitterWnd splitter;
    CToolBar toolbar;
    CStatusBar status;
    TestView* left = nullptr;
    TestView* right = nullptr;
    bool layoutFirst = false;  // its own size handling lays it out before the framework's
};

struct TestApp : CWinApp {
    TestApp() : CWinApp("KalvroFrameTest")
    {
        // The document handles New before the application is asked, so "app:new" turning up in a
        // test means the route was cut short.
        OnCmd(kNew, [] { gCalls.push_back("app:new"); });
    }
};

struct FrameFixture : ::testing::Test {
    void SetUp() override
    {
        // The globals outlive a test: an earlier one may have left Save disabled or logged
        // deletions while it was torn down.
        gCalls.clear();
        gSaveEnabled = true;
        gClientFails = false;
        // The second lambda keeps the pointer as it hands the frame over, which is how the fixture
        // gets at a frame made inside OnFileNew.
        app.AddDocTemplate(new CSingleDocTemplate(
            128, [] { return new TestDoc; }, [this] { return frame = new TestFrame; }));
        app.OnFileNew();
        ASSERT_NE(nullptr, frame);
        frame->SetActiveView(frame->right);
    }
    void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message taken here, such as an accelerator key, must not be dispatched as well, or
            // it would be handled twice.
            if (!app.PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    TestApp app;
    TestFrame* frame = nullptr;
};
}

TEST_F(FrameFixture, TitleMenuAndBarsComeFromTheResources)
{
    EXPECT_STREQ("Drelix Kalvro", frame->GetWindowText());
    HMENU menu = GetMenu(frame->m_hWnd);
    ASSERT_NE(nullptr, menu);
    char text[64];
    GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ("&Arkiv", text);
    GetMenuStringA(menu, 57601, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ("&\xD6ppna...\tCtrl+O", text);
    std::vector<UINT> expected = {57600, 57601, 57603, 0, 57607, 0, 32773, 32776, 0, 32777, 32778, 32787};
    EXPECT_EQ(expected, frame->toolbar.GetButtonIds());
    EXPECT_EQ(4, frame->status.GetPaneCount());
}

// New stops at the right view, then, with the left one active, falls through to the document. Save
// stops at the document although the frame has a handler, and About gets as far as the frame.
TEST_F(FrameFixture, CommandsGoToTheActiveViewThenDocumentThenFrameThenApplication)
{
    frame->SendMessage(WM_COMMAND, kNew, 0);
    frame->SetActiveView(frame->left);
    frame->SendMessage(WM_COMMAND, kNew, 0);
    frame->SendMessage(WM_COMMAND, kSave, 0);
    frame->SendMessage(WM_COMMAND, kAbout, 0);
    std::vector<std::string> expected = {"view:new", "doc:new", "doc:save", "frame:about"};
    EXPECT_EQ(expected, gCalls);
}

TEST_F(FrameFixture, ADisabledCommandNeverRuns)
{
    gSaveEnabled = false;
    frame->SendMessage(WM_COMMAND, kSave, 0);                  // a sent command
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kSave, 1), 0);   // as from an accelerator
    frame->SendMessage(WM_COMMAND, kSave, LPARAM(frame->toolbar.m_hWnd)); // a toolbar button
    // Ctrl+S through the loop's accelerator table.
    SetFocus(frame->right->m_hWnd);
    // The key message is built by hand, but accelerator translation reads Ctrl from the thread's
    // key state, so that is set too; 0x80 is the bit for a key held down.
    MSG msg = {frame->right->m_hWnd, WM_KEYDOWN, 'S', 0, 0, {0, 0}};
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    // The key counts as consumed even though its command is disabled.
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    // Ctrl is released again, or later key messages on this thread would look like Ctrl
    // combinations.
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
    Pump();
    EXPECT_TRUE(gCalls.empty());
    // The counter-check: the same message runs once the flag is back, so the silence above came
    // from the update handler and not from a broken route.
    gSaveEnabled = true;
    frame->SendMessage(WM_COMMAND, kSave, 0);
    EXPECT_EQ(std::vector<std::string>{"doc:save"}, gCalls);
}

TEST_F(FrameFixture, AChildsNotificationIsNoCommand)
{
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, frame->m_hWnd, nullptr, nullptr, nullptr);
    // The id is New on purpose. The active view handles it, so routing by the id alone, without
    // regard to the notification code, would show up in gCalls.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kNew, EN_CHANGE), LPARAM(edit));
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), LPARAM(edit));
    EXPECT_TRUE(gCalls.empty());
    DestroyWindow(edit);
}

TEST_F(FrameFixture, MenusButtonsAndPanesFollowTheUpdateHandlers)
{
    gSaveEnabled = false;
    HMENU file = GetSubMenu(GetMenu(frame->m_hWnd), 0);
    // The popup's items are brought up to date on this message, so sending it is enough and no
    // menu has to open.
    frame->SendMessage(WM_INITMENUPOPUP, WPARAM(file), 0);
    EXPECT_TRUE(GetMenuState(file, kSave, MF_BYCOMMAND) & MF_GRAYED);
    // New has a command handler but no update handler, and that alone leaves it enabled.
    EXPECT_FALSE(GetMenuState(file, kNew, MF_BYCOMMAND) & MF_GRAYED);
    // No handler anywhere: disabled.
    EXPECT_TRUE(GetMenuState(file, 32775, MF_BYCOMMAND) & MF_GRAYED);
    HMENU view = GetSubMenu(GetMenu(frame->m_hWnd), 4);
    frame->SendMessage(WM_INITMENUPOPUP, WPARAM(view), 4);
    EXPECT_TRUE(GetMenuState(view, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);

    // Buttons and panes are updated at idle time, which the test has no loop for, so the pass is
    // called directly, and again after the flag changes.
    frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(frame->toolbar.IsButtonEnabled(kSave));
    EXPECT_TRUE(frame->toolbar.IsButtonEnabled(kNew));
    EXPECT_STREQ("", frame->status.GetPaneText(2));
    EXPECT_STREQ("5 mars, 2024", frame->status.GetPaneText(3));
    EXPECT_STREQ("", frame->status.GetPaneText(1)); // MOD has no handler here
    gSaveEnabled = true;
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(frame->toolbar.IsButtonEnabled(kSave));
    EXPECT_STREQ("INS", frame->status.GetPaneText(2));
}

TEST_F(FrameFixture, SplitterColumnTakesItsIdealWidth)
{
    frame->MoveWindow(CRect(0, 0, 640, 480));
    frame->splitter.SetColumnInfo(0, 100, 0);
    frame->splitter.RecalcLayout();
    RECT r;
    GetWindowRect(frame->left->m_hWnd, &r);
    EXPECT_EQ(100, r.right - r.left);
    int cur, min;
    frame->splitter.GetColumnInfo(1, cur, min);
    RECT client;
    frame->splitter.GetClientRect(&client);
    // The last column gets what the first and the bar leave: in a client area 620 wide that is 520
    // less the bar's width.
    EXPECT_EQ(client.right - 100 - CSplitterWnd::kBarWidth, cur);
}

// After a resize the bars lie along the new edges and the panes fill what is between them, also
// in a frame whose own size handling lays it out before the framework's (as the main frame places
// its picture).
TEST_F(FrameFixture, AResizeShowsTheBarsAtTheNewEdgesAndThePanesBetween)
{
    auto inFrame = [this](const CWnd& wnd) {
        RECT r;
        // The rectangle comes in screen coordinates and is mapped as two points, its corners, so
        // it can be compared with the client area.
        wnd.GetWindowRect(&r);
        ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    for (bool layoutFirst : {false, true}) {
        SCOPED_TRACE(layoutFirst ? "laid out first" : "framework only");
        frame->layoutFirst = layoutFirst;
        // The width differs between the passes because moving a window to the size it already has
        // brings no size message, and the second order would go untested.
        frame->MoveWindow(CRect(0, 0, layoutFirst ? 600 : 640, 450));
        RECT client;
        frame->GetClientRect(&client);
        const RECT toolbar = inFrame(frame->toolbar), status = inFrame(frame->status), panes = inFrame(frame->splitter);
        EXPECT_EQ(client.top, toolbar.top);
        EXPECT_EQ(client.right, toolbar.right);
        EXPECT_EQ(client.bottom, status.bottom);
        EXPECT_EQ(client.right, status.right);
        EXPECT_EQ(toolbar.bottom, panes.top);
        EXPECT_EQ(status.top, panes.bottom);
        EXPECT_EQ(client.left, panes.left);
        EXPECT_EQ(client.right, panes.right);
    }
}

TEST_F(FrameFixture, ClosingTheWindowDeletesTheDocumentThenTheViewsWithTheirWindows)
{
    // While a modal box of the program has the window disabled, a close waits.
    ::EnableWindow(frame->m_hWnd, FALSE);
    frame->SendMessage(WM_CLOSE);
    ASSERT_NE(nullptr, frame->m_hWnd);
    EXPECT_TRUE(gCalls.empty());
    ::EnableWindow(frame->m_hWnd, TRUE);
    frame->SendMessage(WM_CLOSE);
    // The frame object is still read after its window is gone, so closing must not delete it at
    // once.
    EXPECT_EQ(nullptr, frame->m_hWnd);
    std::vector<std::string> expected = {"doc:deleted", "view:deleted", "view:deleted"};
    EXPECT_EQ(expected, gCalls);
    EXPECT_EQ(nullptr, app.GetDocTemplate()->GetDocument());
    EXPECT_EQ(nullptr, frame->GetActiveView());
    EXPECT_EQ(nullptr, frame->splitter.GetPane(0, 0));
    // Takes the quit message off the thread's queue, where it would otherwise wait for the next
    // test.
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(Frame, FailingClientFailsTheFrame)
{
    gClientFails = true;
    CWinApp app("KalvroFrameTest");
    TestFrame* made = nullptr;
    app.AddDocTemplate(new CSingleDocTemplate(
        128, [] { return new TestDoc; }, [&made] { return made = new TestFrame; }));
    app.OnFileNew();
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    // The checks above do not return on failure, so the flag is put back in either case.
    gClientFails = false;
}
