// Dock bars of a frame of the framework's own: which side a bar takes, the status bar outside
// them, and a side the bar does not allow.
#include <gtest/gtest.h>
#include "framework/CWinApp.h"
#include "framework/CFrameWnd.h"
#include "framework/CToolBar.h"
#include "framework/CStatusBar.h"
#include "framework/CDockBar.h"
#include "framework/CDockContext.h"
#include "framework/CMiniFrameWnd.h"
#include "framework/AfxIds.h"

namespace {
DWORD gAlign = CBRS_ALIGN_ANY;

struct DockFrame : CFrameWnd {
    int OnCreate(CREATESTRUCTA* cs) override
    {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        if (!toolbar.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP) || !toolbar.LoadToolBar(128)) return -1;
        static const UINT panes[] = {ID_SEPARATOR, ID_INDICATOR_MOD};
        if (!status.Create(this) || !status.SetIndicators(panes, 2)) return -1;
        AddControlBar(&toolbar);
        AddControlBar(&status);
        EnableDocking(CBRS_ALIGN_ANY);
        toolbar.EnableDocking(gAlign);
        DockControlBar(&toolbar);
        return 0;
    }
    BOOL OnCreateClient(CREATESTRUCTA*, CCreateContext*) override
    {
        return pane.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_hWnd, AFX_IDW_PANE_FIRST);
    }
    CToolBar toolbar;
    CStatusBar status;
    CWnd pane;
};

struct Docking : ::testing::Test {
    void Make(DWORD align)
    {
        gAlign = align;
        frame = std::make_unique<DockFrame>();
        ASSERT_TRUE(frame->LoadFrame(128, nullptr));
        ::SetWindowPos(frame->m_hWnd, HWND_TOP, 0, 0, 640, 480, SWP_SHOWWINDOW);
    }
    void TearDown() override
    {
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    }
    // The toolbar's gripper pressed in the top bar and dragged to the left edge of the dock area;
    // where the pointer is now, in the frame's client coordinates.
    void DragGripperToLeftEdge(POINT& left)
    {
        CDockBar* top = frame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
        CRect grip = top->GripperRect(&frame->toolbar);
        POINT at = {(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
        top->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ASSERT_EQ(frame->m_hWnd, ::GetCapture());
        CRect area = frame->GetDockArea();
        left = {area.left + 3, (area.top + area.bottom) / 2};
        ::ScreenToClient(frame->m_hWnd, &left);
        frame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(left.x, left.y));
    }
    // A rectangle of a child of the frame, in the frame's client coordinates.
    CRect InFrame(HWND child)
    {
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    CWinApp app{"KalvroDockingTest"};
    std::unique_ptr<DockFrame> frame;
};
}

TEST_F(Docking, ABarDocksOnTheFirstSideItAllowsOfTopBottomLeftRight)
{
    const struct {
        DWORD align;
        UINT side;
    } cases[] = {
        {CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_TOP},
        {CBRS_ALIGN_BOTTOM | CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_BOTTOM},
        {CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_LEFT},
        {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Make(c.align));
        ASSERT_NE(nullptr, frame->toolbar.GetDockBar()) << c.side;
        EXPECT_EQ(c.side, frame->toolbar.GetDockBar()->GetSide());
        EXPECT_EQ(frame->GetDockBar(c.side)->m_hWnd, frame->toolbar.GetParent());
        // The pane fills what the dock bar leaves.
        CRect dock = InFrame(frame->GetDockBar(c.side)->m_hWnd), pane = InFrame(frame->pane.m_hWnd);
        RECT rest;
        EXPECT_FALSE(dock.IsRectEmpty()) << c.side;
        EXPECT_FALSE(::IntersectRect(&rest, &dock, &pane)) << c.side;
        frame->DestroyWindow();
    }
}

TEST_F(Docking, TheStatusBarStaysAtTheEdgeBelowABarDockedAtTheBottom)
{
    ASSERT_NO_FATAL_FAILURE(Make(CBRS_ALIGN_BOTTOM));
    RECT client;
    frame->GetClientRect(&client);
    CRect status = InFrame(frame->status.m_hWnd);
    CRect dock = InFrame(frame->GetDockBar(AFX_IDW_DOCKBAR_BOTTOM)->m_hWnd);
    CRect pane = InFrame(frame->pane.m_hWnd);
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(status.top, dock.bottom);
    EXPECT_EQ(dock.top, pane.bottom);
    EXPECT_EQ(0, pane.top);
    EXPECT_EQ(client.right, dock.Width());
}

// Dropped at a side it does not allow, the bar floats.
TEST_F(Docking, ADropOnASideTheBarRefusesFloatsIt)
{
    ASSERT_NO_FATAL_FAILURE(Make(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
    POINT left;
    ASSERT_NO_FATAL_FAILURE(DragGripperToLeftEdge(left));
    EXPECT_EQ(CDockContext::kThickEdge, frame->GetDockContext().GetDragFrame().GetThickness());
    frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(left.x, left.y));
    EXPECT_TRUE(frame->toolbar.IsFloating());
    EXPECT_EQ(nullptr, frame->toolbar.GetDockBar());
    EXPECT_TRUE(frame->GetDockBar(AFX_IDW_DOCKBAR_LEFT)->GetBars().empty());
}

namespace {
// The frame's toolbar floating at a point of the screen, its tool window.
HWND FloatAt(DockFrame& frame, POINT at)
{
    frame.FloatControlBar(&frame.toolbar, at);
    return frame.toolbar.GetFloatingFrame() ? frame.toolbar.GetFloatingFrame()->m_hWnd : nullptr;
}

void PumpAll()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}
}

// Minimised, the frame takes its floating bar off the screen and brings it back when restored; a
// floating window the user closed stays closed.
TEST_F(Docking, AFloatingBarLeavesWithTheMinimisedFrameAndComesBackUnlessClosed)
{
    ASSERT_NO_FATAL_FAILURE(Make(CBRS_ALIGN_ANY));
    HWND mini = FloatAt(*frame, {200, 200});
    ASSERT_TRUE(::IsWindowVisible(mini));
    ::ShowWindow(frame->m_hWnd, SW_MINIMIZE);
    PumpAll();
    EXPECT_TRUE(::IsIconic(frame->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(mini)) << "minimised";
    EXPECT_TRUE(frame->toolbar.IsVisible()) << "minimised";
    ::ShowWindow(frame->m_hWnd, SW_RESTORE);
    PumpAll();
    EXPECT_TRUE(::IsWindowVisible(mini)) << "restored";
    EXPECT_TRUE(frame->toolbar.IsVisible()) << "restored";
    // Closed by the user, it stays hidden across a minimise.
    ::SendMessageA(mini, WM_CLOSE, 0, 0);
    ::ShowWindow(frame->m_hWnd, SW_MINIMIZE);
    PumpAll();
    ::ShowWindow(frame->m_hWnd, SW_RESTORE);
    PumpAll();
    EXPECT_FALSE(::IsWindowVisible(mini)) << "closed, restored";
    ::ShowWindow(frame->m_hWnd, SW_MAXIMIZE);
    PumpAll();
    EXPECT_FALSE(::IsWindowVisible(mini)) << "closed, maximised";
}

// A bar floated at a point off the screen (dropped with the pointer at its edge) lands whole on the
// work area, so its caption can still be reached.
TEST_F(Docking, AFloatingBarStaysWholeOnTheWorkArea)
{
    ASSERT_NO_FATAL_FAILURE(Make(CBRS_ALIGN_ANY));
    RECT work;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const POINT points[] = {{200, work.top - 300}, {work.left - 500, 200}, {work.right + 50, work.bottom + 50},
                            {work.right - 10, work.top - 5}};
    for (POINT at : points) {
        HWND mini = FloatAt(*frame, at);
        ASSERT_NE(nullptr, mini);
        RECT r;
        ::GetWindowRect(mini, &r);
        EXPECT_GE(r.left, work.left) << at.x << "," << at.y;
        EXPECT_GE(r.top, work.top) << at.x << "," << at.y;
        EXPECT_LE(r.right, work.right) << at.x << "," << at.y;
        EXPECT_LE(r.bottom, work.bottom) << at.x << "," << at.y;
    }
    // A point on the work area is kept as it is.
    HWND mini = FloatAt(*frame, {work.left + 100, work.top + 100});
    RECT r;
    ::GetWindowRect(mini, &r);
    EXPECT_EQ(work.left + 100, r.left);
    EXPECT_EQ(work.top + 100, r.top);
}

// Another window activated during a drag ends it: the release that follows drops nothing.
TEST_F(Docking, ADragEndsWithoutADropWhenTheFrameStopsBeingActive)
{
    ASSERT_NO_FATAL_FAILURE(Make(CBRS_ALIGN_ANY));
    ::SetForegroundWindow(frame->m_hWnd);
    ::SetActiveWindow(frame->m_hWnd);
    PumpAll();
    POINT left;
    ASSERT_NO_FATAL_FAILURE(DragGripperToLeftEdge(left));
    ASSERT_TRUE(frame->GetDockContext().GetDragFrame().IsShown());
    HWND other = ::CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(other);
    ::SetActiveWindow(other);
    PumpAll();
    EXPECT_NE(frame->m_hWnd, ::GetActiveWindow());
    EXPECT_FALSE(frame->GetDockContext().IsTracking());
    EXPECT_FALSE(frame->GetDockContext().GetDragFrame().IsShown());
    EXPECT_NE(frame->m_hWnd, ::GetCapture());
    frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(left.x, left.y));
    ASSERT_NE(nullptr, frame->toolbar.GetDockBar()) << "the release floated the bar";
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, frame->toolbar.GetDockBar()->GetSide());
    ::DestroyWindow(other);
}

// Closed while its bar floats, or while the bar is dragged: no window of the bar or the outline stays.
TEST_F(Docking, ClosingTheFrameWhileItsBarFloatsOrIsDraggedLeavesNoWindowBehind)
{
    for (int way = 0; way < 2; ++way) {
        ASSERT_NO_FATAL_FAILURE(Make(CBRS_ALIGN_ANY));
        HWND mini = FloatAt(*frame, {200, 200});
        if (way == 1) {
            RECT w;
            ::GetWindowRect(mini, &w);
            ::SendMessageA(mini, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(w.left + 20, w.top + 5));
            ASSERT_EQ(frame->m_hWnd, ::GetCapture());
            POINT p = {w.left + 80, w.top + 60};
            ::ScreenToClient(frame->m_hWnd, &p);
            frame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            ASSERT_TRUE(frame->GetDockContext().GetDragFrame().IsShown());
        }
        HWND tb = frame->toolbar.m_hWnd;
        frame->SendMessage(WM_CLOSE, 0, 0);
        PumpAll();
        EXPECT_EQ(nullptr, frame->m_hWnd) << way;
        EXPECT_FALSE(::IsWindow(mini)) << way;
        EXPECT_FALSE(::IsWindow(tb)) << way;
        EXPECT_EQ(nullptr, frame->toolbar.m_hWnd) << way;
        EXPECT_FALSE(frame->GetDockContext().GetDragFrame().IsShown()) << way;
        EXPECT_EQ(nullptr, ::GetCapture()) << way;
        frame.reset();
        PumpAll();
    }
}

TEST_F(Docking, FloatingAndDockingAgainLeaveTheKeyboardFocusWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(Make(CBRS_ALIGN_ANY));
    ::SetForegroundWindow(frame->m_hWnd);
    ::SetActiveWindow(frame->m_hWnd);
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 100, 20, frame->pane.m_hWnd,
                                  nullptr, nullptr, nullptr);
    ::SetFocus(edit);
    PumpAll();
    ASSERT_EQ(edit, ::GetFocus());
    CDockBar* top = frame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
    CRect grip = top->GripperRect(&frame->toolbar);
    top->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2));
    PumpAll();
    ASSERT_TRUE(frame->toolbar.IsFloating());
    EXPECT_EQ(edit, ::GetFocus()) << "floated";
    HWND mini = frame->toolbar.GetFloatingFrame()->m_hWnd;
    RECT w;
    ::GetWindowRect(mini, &w);
    ::SendMessageA(mini, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(w.left + 20, w.top + 5));
    PumpAll();
    ASSERT_FALSE(frame->toolbar.IsFloating());
    EXPECT_EQ(edit, ::GetFocus()) << "docked";
    EXPECT_EQ(frame->m_hWnd, ::GetActiveWindow());
}
