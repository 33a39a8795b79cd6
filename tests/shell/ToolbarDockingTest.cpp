// The toolbar docked on each side of the main window, floating in its tool window, hidden and
// shown again: dragged by its gripper or caption with the mouse, toggled by double-clicks.
#include "tests/common/PumpUntil.h"
#include "tests/shell/ShellFixture.h"
#include "tests/common/RealInput.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/WindowPixels.h"
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "framework/CMiniFrameWnd.h"
#include "shell/TulkView.h"
#include <commctrl.h>
#include <string>
#include <vector>

namespace {
const UINT kTop = AFX_IDW_DOCKBAR_TOP, kLeft = AFX_IDW_DOCKBAR_LEFT, kRight = AFX_IDW_DOCKBAR_RIGHT,
           kBottom = AFX_IDW_DOCKBAR_BOTTOM, kFloat = AFX_IDW_DOCKBAR_FLOAT;
const UINT kSave = 57603, kNextPage = 32776;

const char* SideName(UINT side)
{
    switch (side) {
    case AFX_IDW_DOCKBAR_TOP: return "top";
    case AFX_IDW_DOCKBAR_LEFT: return "left";
    case AFX_IDW_DOCKBAR_RIGHT: return "right";
    case AFX_IDW_DOCKBAR_BOTTOM: return "bottom";
    default: return "floating";
    }
}

class ToolbarDocking : public ShellFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellFixture::SetUp());
        ::SetWindowPos(frame->m_hWnd, HWND_TOP, 0, 0, 800, 600, SWP_SHOWWINDOW);
        ASSERT_TRUE(doc->LoadForm(SampleSystem::SystemName, TRUE, SampleSystem::TemplateFile, FALSE));
        Settle();
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        ShellFixture::TearDown();
    }
    void Settle() { WindowPixels::Settle([this] { Pump(); }); }
    CToolBar& Bar() { return frame->GetToolBar(); }
    HWND View() { return frame->GetFormView()->m_hWnd; }
    CSize ViewSize()
    {
        RECT r;
        ::GetClientRect(View(), &r);
        return CSize(r.right, r.bottom);
    }
    // Where the toolbar is now.
    UINT Side()
    {
        if (Bar().IsFloating()) return kFloat;
        return Bar().GetDockBar() ? Bar().GetDockBar()->GetSide() : 0;
    }
    bool Shown() { return frame->QueryCommand(ID_VIEW_TOOLBAR).m_check != 0; }
    // The pointer comes onto the "Spara" button and rests there: the toolbar hands the move to its
    // tip, which shows once the pointer has rested for a while.
    void RestOnSaveButton(HWND tip)
    {
        int index = int(Bar().SendMessage(TB_COMMANDTOINDEX, kSave, 0));
        RECT r = {};
        Bar().SendMessage(TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        POINT on = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        POINT screen = on;
        ::ClientToScreen(Bar().m_hWnd, &screen);
        ::SetCursorPos(screen.x, screen.y);
        Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(on.x, on.y));
        Until(20000, [&] { return ::IsWindowVisible(tip) != FALSE; });
    }
    // Pumps until done() holds (what the pointer sets off comes from the display, in its time);
    // false when the time is up.
    template <class Done>
    bool Until(DWORD ms, Done done)
    {
        return PumpUntil(ms, [this] { Pump(); }, done);
    }
    int Thickness(UINT side)
    {
        RECT r = {};
        HWND dock = frame->GetDockBar(side)->m_hWnd;
        if (!::IsWindowVisible(dock)) return 0;
        ::GetWindowRect(dock, &r);
        return side == kLeft || side == kRight ? r.right - r.left : r.bottom - r.top;
    }
    // A screen point near the middle of a side of the docking area (or its centre for floating).
    POINT Near(UINT side)
    {
        CRect a = frame->GetDockArea();
        POINT mid = {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
        switch (side) {
        case AFX_IDW_DOCKBAR_TOP: return {mid.x, a.top + 4};
        case AFX_IDW_DOCKBAR_BOTTOM: return {mid.x, a.bottom - 4};
        case AFX_IDW_DOCKBAR_LEFT: return {a.left + 4, mid.y};
        case AFX_IDW_DOCKBAR_RIGHT: return {a.right - 4, mid.y};
        default: return mid;
        }
    }
    // The screen point of the gripper's middle, or of the floating window's caption.
    POINT Handle()
    {
        if (Bar().IsFloating()) {
            RECT w, c;
            HWND mini = Bar().GetFloatingFrame()->m_hWnd;
            ::GetWindowRect(mini, &w);
            ::GetClientRect(mini, &c);
            ::MapWindowPoints(mini, nullptr, reinterpret_cast<POINT*>(&c), 2);
            return {(w.left + w.right) / 2, (w.top + c.top) / 2};
        }
        CDockBar* dock = Bar().GetDockBar();
        CRect g = dock->GripperRect(&Bar());
        POINT p = {(g.left + g.right) / 2, (g.top + g.bottom) / 2};
        ::ClientToScreen(dock->m_hWnd, &p);
        return p;
    }
    // The press that starts a drag, on the gripper or the caption.
    void Press(POINT at)
    {
        if (Bar().IsFloating()) {
            ::SendMessageA(Bar().GetFloatingFrame()->m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
        } else {
            HWND dock = Bar().GetDockBar()->m_hWnd;
            ::ScreenToClient(dock, &at);
            ::SendMessageA(dock, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        }
    }
    // The mouse, held, moves to a screen point: the window holding it gets the message.
    void MoveTo(POINT at, WPARAM keys = MK_LBUTTON, UINT msg = WM_MOUSEMOVE)
    {
        HWND capture = ::GetCapture();
        ASSERT_NE(nullptr, capture) << "nothing holds the mouse";
        ::ScreenToClient(capture, &at);
        ::SendMessageA(capture, msg, keys, MAKELPARAM(at.x, at.y));
    }
    // Drags the toolbar by its gripper or caption to a screen point, in steps, and drops it there.
    void DragTo(POINT to, WPARAM keys = MK_LBUTTON)
    {
        POINT from = Handle();
        Press(from);
        for (int i = 1; i <= 4; ++i)
            ASSERT_NO_FATAL_FAILURE(
                MoveTo({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}, keys));
        ASSERT_NO_FATAL_FAILURE(MoveTo(to, keys & ~WPARAM(MK_LBUTTON), WM_LBUTTONUP));
        Settle();
    }
    void DoubleClickHandle()
    {
        POINT at = Handle();
        if (Bar().IsFloating()) {
            ::SendMessageA(Bar().GetFloatingFrame()->m_hWnd, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(at.x, at.y));
        } else {
            HWND dock = Bar().GetDockBar()->m_hWnd;
            ::ScreenToClient(dock, &at);
            ::SendMessageA(dock, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        }
        Settle();
    }
    std::vector<RECT> ButtonRects()
    {
        std::vector<RECT> out;
        int n = int(Bar().SendMessage(TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TBBUTTON b = {};
            Bar().SendMessage(TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&b));
            if (b.fsStyle & TBSTYLE_SEP) continue;
            RECT r = {};
            Bar().SendMessage(TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
            out.push_back(r);
        }
        return out;
    }
    // Every button lies inside the bar's window, in one row or one column.
    void ExpectButtonsIn(bool column, const char* what)
    {
        RECT client;
        Bar().GetClientRect(&client);
        std::vector<RECT> rects = ButtonRects();
        ASSERT_EQ(9u, rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            const RECT& r = rects[i];
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << what << ": button " << i << " outside the bar";
            if (i == 0) continue;
            const RECT& p = rects[i - 1];
            if (column) {
                EXPECT_EQ(p.left, r.left) << what << ": button " << i;
                EXPECT_GE(r.top, p.bottom) << what << ": button " << i;
            } else {
                EXPECT_EQ(p.top, r.top) << what << ": button " << i;
                EXPECT_GE(r.left, p.right) << what << ": button " << i;
            }
        }
    }
    // The activity picture at the right end of the top bar, shown while the toolbar is.
    void ExpectPictureInTopBar(const char* what)
    {
        HWND picture = frame->GetAnimation().m_hWnd;
        HWND top = frame->GetDockBar(kTop)->m_hWnd;
        EXPECT_EQ(top, ::GetParent(picture)) << what;
        EXPECT_EQ(Shown(), ::IsWindowVisible(picture) != FALSE) << what;
        if (!Shown()) return;
        RECT bar, pic;
        ::GetClientRect(top, &bar);
        ::GetWindowRect(picture, &pic);
        ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&pic), 2);
        EXPECT_EQ(bar.right, pic.right) << what;
        EXPECT_EQ(1, pic.top) << what;
        EXPECT_LE(pic.bottom, bar.bottom) << what;
    }
    int StalePixels() { return WindowPixels::Stale(View(), [this] { Settle(); }); }
    // Real pointer input: the steps, handled by the program.
    void Pointer(const RealInput::Input& input)
    {
        CString error;
        ASSERT_TRUE(RealInput::Run(input, [this] { Pump(); }, &error)) << error.c_str();
    }
    // The middle of the toolbar's item (a button or a separator) at an index, on screen.
    POINT ItemMiddle(int index)
    {
        RECT r = {};
        Bar().SendMessage(TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(Bar().m_hWnd, &p);
        return p;
    }
    // The bar's bottom right corner, on its border beside the buttons, on screen.
    POINT BorderCorner()
    {
        RECT c;
        Bar().GetClientRect(&c);
        POINT p = {c.right - 1, c.bottom - 1};
        ::ClientToScreen(Bar().m_hWnd, &p);
        return p;
    }
    bool OnButton(POINT screen)
    {
        ::ScreenToClient(Bar().m_hWnd, &screen);
        return Bar().IsOnButton(screen);
    }
};
}

TEST_F(ToolbarDocking, StartsDockedAtTheTopWithThePictureAtItsRightEnd)
{
    EXPECT_EQ(kTop, Side());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(frame->GetDockBar(kTop)->m_hWnd, Bar().GetParent());
    EXPECT_GE(Thickness(kTop), 4 * ::GetSystemMetrics(SM_CYEDGE) + 27);
    EXPECT_EQ(0, Thickness(kLeft));
    EXPECT_EQ(0, Thickness(kRight));
    EXPECT_EQ(0, Thickness(kBottom));
    ExpectButtonsIn(false, "top");
    ExpectPictureInTopBar("top");
    // The page view lies right below the bar.
    RECT view, top;
    ::GetWindowRect(View(), &view);
    ::GetWindowRect(frame->GetDockBar(kTop)->m_hWnd, &top);
    EXPECT_EQ(top.bottom, view.top);
    // A narrower window keeps the picture at the right end.
    ::SetWindowPos(frame->m_hWnd, nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOMOVE);
    Settle();
    ExpectPictureInTopBar("narrower");
}

TEST_F(ToolbarDocking, DraggedToEachSideItDocksThereAndTheViewMakesRoom)
{
    const CSize atTop = ViewSize();
    const int topBar = Thickness(kTop);
    struct Case {
        UINT side;
        bool column;
    } cases[] = {{kLeft, true}, {kBottom, false}, {kRight, true}, {kTop, false}};
    for (const Case& c : cases) {
        const char* what = SideName(c.side);
        ASSERT_NO_FATAL_FAILURE(DragTo(Near(c.side)));
        ASSERT_EQ(c.side, Side()) << what;
        EXPECT_EQ(frame->GetDockBar(c.side)->m_hWnd, Bar().GetParent()) << what;
        EXPECT_EQ(c.column, Bar().IsVertical()) << what;
        ExpectButtonsIn(c.column, what);
        EXPECT_FALSE(frame->GetDockContext().GetDragFrame().IsShown()) << what;
        EXPECT_EQ(nullptr, ::GetCapture()) << what;
        // The top bar keeps the picture's room; the bar's own side takes its depth from the view.
        EXPECT_EQ(topBar, Thickness(kTop)) << what;
        RECT bar;
        Bar().GetWindowRect(&bar);
        const int depth = c.column ? bar.right - bar.left : bar.bottom - bar.top;
        if (c.side != kTop) {
            EXPECT_EQ(depth, Thickness(c.side)) << what;
        }
        const CSize now = ViewSize();
        EXPECT_EQ(atTop.cx - (c.column ? depth : 0), now.cx) << what;
        EXPECT_EQ(atTop.cy - (c.side == kBottom ? depth : 0), now.cy) << what;
        for (UINT other : {kLeft, kRight, kBottom})
            if (other != c.side) {
                EXPECT_EQ(0, Thickness(other)) << what << ", " << SideName(other);
            }
        ExpectPictureInTopBar(what);
        EXPECT_EQ(0, StalePixels()) << what;
    }
}

TEST_F(ToolbarDocking, DraggedAwayItFloatsWhereTheOutlineShowedAndDocksAgainByDrag)
{
    const CSize atTop = ViewSize();
    // While dragging, the outline follows: thin where it would dock, thick where it would float.
    POINT from = Handle();
    Press(from);
    ASSERT_EQ(frame->m_hWnd, ::GetCapture());
    ASSERT_NO_FATAL_FAILURE(MoveTo({from.x + 1, from.y + 1}));
    EXPECT_FALSE(frame->GetDockContext().GetDragFrame().IsShown()) << "a press that has not moved yet";
    ASSERT_NO_FATAL_FAILURE(MoveTo(Near(kLeft)));
    ASSERT_TRUE(frame->GetDockContext().GetDragFrame().IsShown());
    EXPECT_EQ(CDockContext::kThinEdge, frame->GetDockContext().GetDragFrame().GetThickness());
    CRect outline = frame->GetDockContext().GetDragFrame().GetRect();
    EXPECT_GT(outline.Height(), outline.Width()) << "a column at the left";
    const POINT middle = Near(kFloat);
    ASSERT_NO_FATAL_FAILURE(MoveTo(middle));
    EXPECT_EQ(CDockContext::kThickEdge, frame->GetDockContext().GetDragFrame().GetThickness());
    outline = frame->GetDockContext().GetDragFrame().GetRect();
    EXPECT_TRUE(outline.PtInRect(middle));
    ASSERT_NO_FATAL_FAILURE(MoveTo(middle, 0, WM_LBUTTONUP));
    Settle();

    ASSERT_EQ(kFloat, Side());
    EXPECT_TRUE(Shown());
    HWND mini = Bar().GetFloatingFrame()->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(mini));
    EXPECT_EQ(mini, Bar().GetParent());
    EXPECT_EQ(frame->m_hWnd, ::GetWindow(mini, GW_OWNER));
    RECT w, c;
    ::GetWindowRect(mini, &w);
    EXPECT_EQ(outline.TopLeft(), CPoint(w.left, w.top));
    ::GetClientRect(mini, &c);
    EXPECT_EQ(Bar().CalcFloatingLayout(), CSize(c.right, c.bottom));
    ExpectButtonsIn(false, "floating");
    // The picture stays in the top bar, and so does the room it needs; the view keeps its size.
    ExpectPictureInTopBar("floating");
    EXPECT_EQ(atTop, ViewSize());
    EXPECT_EQ(0, StalePixels()) << "floating";

    // The caption drags it on as a floating window, then into the right side.
    const POINT caption = Handle();
    ASSERT_NO_FATAL_FAILURE(DragTo({caption.x - 50, caption.y + 40}));
    ASSERT_EQ(kFloat, Side());
    ::GetWindowRect(mini, &c);
    EXPECT_EQ(w.left - 50, c.left);
    EXPECT_EQ(w.top + 40, c.top);
    ASSERT_NO_FATAL_FAILURE(DragTo(Near(kRight)));
    EXPECT_EQ(kRight, Side());
    EXPECT_FALSE(::IsWindowVisible(mini));
    ExpectButtonsIn(true, "right, from floating");
    EXPECT_EQ(0, StalePixels()) << "right, from floating";

    // Held Ctrl keeps it floating even at a side.
    ASSERT_NO_FATAL_FAILURE(DragTo(Near(kBottom), MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(kFloat, Side());
}

TEST_F(ToolbarDocking, EscapeOrALostMouseCancelsTheDrag)
{
    for (int way = 0; way < 2; ++way) {
        Press(Handle());
        ASSERT_NO_FATAL_FAILURE(MoveTo(Near(kLeft)));
        ASSERT_TRUE(frame->GetDockContext().GetDragFrame().IsShown());
        if (way == 0) {
            MSG escape = {View(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
            EXPECT_TRUE(app.PreTranslateMessage(&escape));
        } else {
            ::ReleaseCapture();
        }
        EXPECT_FALSE(frame->GetDockContext().GetDragFrame().IsShown()) << way;
        EXPECT_EQ(nullptr, ::GetCapture()) << way;
        EXPECT_EQ(kTop, Side()) << way;
    }
}

TEST_F(ToolbarDocking, CtrlPressedDuringADragShowsTheFloatingOutlineUntilReleased)
{
    Press(Handle());
    const POINT left = Near(kLeft);
    ::SetCursorPos(left.x, left.y);
    ASSERT_NO_FATAL_FAILURE(MoveTo(left));
    const CDragFrame& outline = frame->GetDockContext().GetDragFrame();
    ASSERT_EQ(CDockContext::kThinEdge, outline.GetThickness());
    MSG ctrl = {View(), WM_KEYDOWN, VK_CONTROL, 1, 0, {0, 0}};
    EXPECT_TRUE(app.PreTranslateMessage(&ctrl));
    EXPECT_EQ(CDockContext::kThickEdge, outline.GetThickness());
    ctrl.message = WM_KEYUP;
    EXPECT_TRUE(app.PreTranslateMessage(&ctrl));
    EXPECT_EQ(CDockContext::kThinEdge, outline.GetThickness());
    ASSERT_NO_FATAL_FAILURE(MoveTo(left, 0, WM_LBUTTONUP));
    EXPECT_EQ(kLeft, Side());
}

TEST_F(ToolbarDocking, DoubleClicksToggleBetweenItsSideAndItsFloatingPlace)
{
    ASSERT_NO_FATAL_FAILURE(DragTo(Near(kLeft)));
    ASSERT_EQ(kLeft, Side());
    RECT docked;
    Bar().GetWindowRect(&docked);
    DoubleClickHandle();
    ASSERT_EQ(kFloat, Side()) << "the gripper's double-click floats it";
    RECT w;
    ::GetWindowRect(Bar().GetFloatingFrame()->m_hWnd, &w);
    EXPECT_EQ(CPoint(docked.left, docked.top), CPoint(w.left, w.top)) << "first floats where it lay";
    EXPECT_FALSE(Bar().IsVertical());
    ASSERT_NO_FATAL_FAILURE(DragTo({w.left + 300, w.top + 200}));
    ::GetWindowRect(Bar().GetFloatingFrame()->m_hWnd, &w);
    DoubleClickHandle();
    EXPECT_EQ(kLeft, Side()) << "the caption's double-click docks it where it was";
    EXPECT_TRUE(Bar().IsVertical());
    EXPECT_EQ(0, StalePixels());
    DoubleClickHandle();
    ASSERT_EQ(kFloat, Side());
    RECT again;
    ::GetWindowRect(Bar().GetFloatingFrame()->m_hWnd, &again);
    EXPECT_EQ(CRect(w), CRect(again)) << "floats again where it floated last";
}

TEST_F(ToolbarDocking, TheViewMenuHidesAndShowsItWhereItWasFromEveryPlace)
{
    const UINT places[] = {kTop, kLeft, kRight, kBottom, kFloat};
    for (UINT place : places) {
        const char* what = SideName(place);
        if (place != Side()) {
            ASSERT_NO_FATAL_FAILURE(DragTo(Near(place)));
        }
        ASSERT_EQ(place, Side()) << what;
        const CSize shown = ViewSize();
        RECT before;
        Bar().GetWindowRect(&before);

        frame->ExecuteCommand(ID_VIEW_TOOLBAR);
        Settle();
        EXPECT_FALSE(Shown()) << what;
        EXPECT_FALSE(Bar().IsWindowVisible()) << what;
        if (place == kFloat) {
            EXPECT_FALSE(::IsWindowVisible(Bar().GetFloatingFrame()->m_hWnd)) << what;
        }
        // The bars give the view all their room; the picture goes with the toolbar.
        for (UINT side : {kTop, kLeft, kRight, kBottom}) EXPECT_EQ(0, Thickness(side)) << what;
        RECT client;
        frame->GetSplitter().GetClientRect(&client);
        CRect area = frame->GetDockArea();
        EXPECT_EQ(area.Size(), CSize(client.right, client.bottom)) << what;
        ExpectPictureInTopBar(what);
        EXPECT_EQ(0, StalePixels()) << what << ", hidden";

        frame->ExecuteCommand(ID_VIEW_TOOLBAR);
        Settle();
        EXPECT_TRUE(Shown()) << what;
        EXPECT_EQ(place, Side()) << what;
        RECT after;
        Bar().GetWindowRect(&after);
        EXPECT_EQ(CRect(before), CRect(after)) << what;
        EXPECT_EQ(shown, ViewSize()) << what;
        ExpectPictureInTopBar(what);
        EXPECT_EQ(0, StalePixels()) << what << ", shown again";
    }
}

TEST_F(ToolbarDocking, ClosingTheFloatingWindowHidesTheToolbarUntilTheMenuShowsItThere)
{
    ASSERT_NO_FATAL_FAILURE(DragTo(Near(kFloat)));
    ASSERT_EQ(kFloat, Side());
    HWND mini = Bar().GetFloatingFrame()->m_hWnd;
    RECT w;
    ::GetWindowRect(mini, &w);
    ::SendMessageA(mini, WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(::IsWindowVisible(mini));
    EXPECT_TRUE(::IsWindow(mini));
    frame->ExecuteCommand(ID_VIEW_TOOLBAR);
    Settle();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(kFloat, Side());
    RECT again;
    ::GetWindowRect(mini, &again);
    EXPECT_EQ(CRect(w), CRect(again));
}
TEST_F(ToolbarDocking, AFloatingToolbarsButtonsWork)
{
    ASSERT_NO_FATAL_FAILURE(DragTo(Near(kFloat)));
    ASSERT_EQ(kFloat, Side());
    frame->OnIdleUpdateCmdUI();
    ASSERT_EQ(0, doc->GetCurrentPage());
    int index = int(Bar().SendMessage(TB_COMMANDTOINDEX, kNextPage, 0));
    RECT r = {};
    Bar().SendMessage(TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Bar().SendMessage(WM_LBUTTONUP, 0, at);
    Settle();
    EXPECT_EQ(1, doc->GetCurrentPage());
}

// The pointer resting on the save button shows its tip, and its text in the status bar, wherever
// the toolbar is.
TEST_F(ToolbarDocking, TipsAndStatusTextsShowInEveryPlace)
{
    HWND tip = reinterpret_cast<HWND>(Bar().SendMessage(TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, tip);
    for (UINT place : {kFloat, kLeft, kTop}) {
        const char* what = SideName(place);
        ASSERT_NO_FATAL_FAILURE(DragTo(Near(place)));
        ASSERT_EQ(place, Side()) << what;
        // Away from the toolbar first: the tip of the last place goes.
        ::SetCursorPos(790, 590);
        ASSERT_TRUE(Until(20000, [&] { return !::IsWindowVisible(tip); })) << what;
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        RestOnSaveButton(tip);
        ASSERT_TRUE(::IsWindowVisible(tip)) << what << ": no tip";
        char text[64] = {};
        ::GetWindowTextA(tip, text, sizeof text);
        EXPECT_STREQ("Spara fil", text) << what;
        EXPECT_STREQ("Spara aktuell fil", frame->GetStatusBar().GetPaneText(0)) << what;
    }
}

// Minimised and restored, or maximised, in every place: the toolbar, the view and the picture as before.
TEST_F(ToolbarDocking, MinimisedRestoredAndMaximisedInEveryPlaceTheLayoutHolds)
{
    const int topBar = Thickness(kTop);
    const UINT places[] = {kFloat, kLeft, kBottom, kRight, kTop};
    for (UINT place : places) {
        const char* what = SideName(place);
        if (place != Side()) {
            ASSERT_NO_FATAL_FAILURE(DragTo(Near(place)));
        }
        ASSERT_EQ(place, Side()) << what;
        const CSize before = ViewSize();
        RECT bar;
        Bar().GetWindowRect(&bar);
        ::ShowWindow(frame->m_hWnd, SW_MINIMIZE);
        Settle();
        if (place == kFloat) {
            EXPECT_FALSE(::IsWindowVisible(Bar().GetFloatingFrame()->m_hWnd)) << what << ": minimised";
        }
        ::ShowWindow(frame->m_hWnd, SW_RESTORE);
        Settle();
        EXPECT_TRUE(Shown()) << what;
        EXPECT_EQ(place, Side()) << what;
        EXPECT_EQ(before, ViewSize()) << what;
        EXPECT_EQ(topBar, Thickness(kTop)) << what;
        RECT again;
        Bar().GetWindowRect(&again);
        EXPECT_EQ(CRect(bar), CRect(again)) << what;
        ExpectPictureInTopBar(what);
        EXPECT_EQ(0, StalePixels()) << what;
        ::ShowWindow(frame->m_hWnd, SW_MAXIMIZE);
        Settle();
        ExpectPictureInTopBar(what);
        EXPECT_EQ(0, StalePixels()) << what << ", maximised";
        ::ShowWindow(frame->m_hWnd, SW_RESTORE);
        Settle();
        EXPECT_EQ(before, ViewSize()) << what << ", restored from maximised";
    }
}

// The pointer leaving a button after its tip showed: the status bar shows the idle text again.
TEST_F(ToolbarDocking, TheStatusBarShowsTheIdleTextAgainWhenThePointerLeavesAButton)
{
    HWND tip = reinterpret_cast<HWND>(Bar().SendMessage(TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, tip);
    for (UINT place : {kFloat, kTop}) {
        const char* what = SideName(place);
        ASSERT_NO_FATAL_FAILURE(DragTo(Near(place)));
        ASSERT_EQ(place, Side()) << what;
        RestOnSaveButton(tip);
        ASSERT_TRUE(::IsWindowVisible(tip)) << what << ": no tip";
        ASSERT_STREQ("Spara aktuell fil", frame->GetStatusBar().GetPaneText(0)) << what;
        // Off the toolbar, onto the page view.
        POINT away = {200, 300};
        ::ClientToScreen(View(), &away);
        ::SetCursorPos(away.x, away.y);
        ASSERT_TRUE(Until(20000, [&] { return !::IsWindowVisible(tip); })) << what;
        EXPECT_TRUE(Until(20000, [&] { return frame->GetStatusBar().GetPaneText(0) == "Kalvro"; }))
            << what << ": " << frame->GetStatusBar().GetPaneText(0).c_str();
    }
}

// A press on the toolbar beside its buttons, on a separator or on its border, drags it as its
// gripper or caption does, docked or floating; a press on a button stays the button's. With
// the real pointer.
TEST_F(ToolbarDocking, APressBesideTheButtonsDragsTheBar)
{
    const int separator = 3;  // after "Spara"
    const struct Case {
        UINT from;
        bool onSeparator;
        UINT to;
    } cases[] = {
        {kTop, true, kLeft}, {kLeft, false, kBottom}, {kBottom, true, kFloat}, {kFloat, false, kRight},
        {kRight, false, kTop},
    };
    for (const Case& c : cases) {
        std::string what = std::string(SideName(c.from)) + (c.onSeparator ? ", separator" : ", border");
        ASSERT_EQ(c.from, Side()) << what;
        POINT press = c.onSeparator ? ItemMiddle(separator) : BorderCorner();
        ASSERT_FALSE(OnButton(press)) << what;
        ASSERT_NO_FATAL_FAILURE(Pointer(RealInput::DragFromTo(press, Near(c.to))));
        EXPECT_EQ(c.to, Side()) << what;
        EXPECT_EQ(nullptr, ::GetCapture()) << what;
        EXPECT_FALSE(frame->GetDockContext().GetDragFrame().IsShown()) << what;
    }
    // Pressed on "Nästa sida" and dragged off, the bar stays and the button did nothing.
    const int page = doc->GetCurrentPage();
    const POINT next = ItemMiddle(int(Bar().SendMessage(TB_COMMANDTOINDEX, kNextPage, 0)));
    ASSERT_TRUE(OnButton(next));
    ASSERT_NO_FATAL_FAILURE(Pointer(RealInput::DragFromTo(next, Near(kLeft))));
    EXPECT_EQ(kTop, Side());
    EXPECT_EQ(page, doc->GetCurrentPage());
}
