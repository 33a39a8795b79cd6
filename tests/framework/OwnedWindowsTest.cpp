// The windows of ours that a frame owns (a modeless dialog, a floating bar's window) stay above
// it: topmost while the program is active and the frame takes input, else right above the frame,
// below what covers it; and a dialog made without a parent belongs to the main window.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "framework/CWinApp.h"
#include "framework/CDialog.h"
#include "framework/CFrameWnd.h"
#include "framework/CMiniFrameWnd.h"
#include "framework/CToolBar.h"
#include "framework/AfxIds.h"
#include "framework/CHandle.h"
#include "res/resource.h"
#include "tests/common/PumpUntil.h"

namespace {
struct BarFrame : CFrameWnd {
    int OnCreate(CREATESTRUCTA* cs) override
    {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        if (!toolbar.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP) || !toolbar.LoadToolBar(128)) return -1;
        AddControlBar(&toolbar);
        EnableDocking(CBRS_ALIGN_ANY);
        toolbar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&toolbar);
        return 0;
    }
    CToolBar toolbar;
};

// A modeless dialog of the test's, made without a parent, that waits for no user.
struct Modeless : CDialog {
    Modeless() : CDialog(IDD_COMM_WAIT)
    {
        m_noInitHook = true;
        Create(IDD_COMM_WAIT);
    }
};

bool IsTopmost(HWND wnd)
{
    return (::GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Where a window lies in the windows' order, counted from the top.
int Depth(HWND wnd)
{
    int n = 0;
    for (HWND h = ::GetTopWindow(nullptr); h && h != wnd; h = ::GetWindow(h, GW_HWNDNEXT)) ++n;
    return n;
}

// The visible window right above another.
HWND VisibleAbove(HWND wnd)
{
    HWND h = ::GetWindow(wnd, GW_HWNDPREV);
    while (h && !::IsWindowVisible(h)) h = ::GetWindow(h, GW_HWNDPREV);
    return h;
}

struct OwnedWindows : ::testing::Test {
    void SetUp() override
    {
        frame = std::make_unique<BarFrame>();
        ASSERT_TRUE(frame->LoadFrame(128, nullptr));
        ::SetWindowPos(frame->m_hWnd, HWND_TOP, 0, 0, 640, 480, SWP_SHOWWINDOW);
        ASSERT_TRUE(::SetForegroundWindow(frame->m_hWnd));
        Pump();
    }
    void TearDown() override
    {
        dialog.reset();
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        Pump();
    }
    static void Pump()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    }
    // The dialog shown and the toolbar floating: the frame's two owned windows.
    void ShowBoth()
    {
        dialog = std::make_unique<Modeless>();
        ASSERT_NE(nullptr, dialog->m_hWnd);
        dialog->ShowWindow(SW_SHOWNA);
        frame->FloatControlBar(&frame->toolbar, {40, 300});
        owned[0] = dialog->m_hWnd;
        owned[1] = frame->toolbar.GetFloatingFrame()->m_hWnd;
        Pump();
    }
    // Both topmost, or both not topmost and right above the frame (below `cover` when given).
    void ExpectPlaced(bool topmost, HWND cover, const std::string& what)
    {
        for (HWND w : owned) {
            ASSERT_TRUE(::IsWindowVisible(w)) << what;
            EXPECT_EQ(topmost, IsTopmost(w)) << what;
            EXPECT_LT(Depth(w), Depth(frame->m_hWnd)) << what << ": below the frame";
            if (cover) {
                EXPECT_GT(Depth(w), Depth(cover)) << what << ": above what covers the frame";
            }
        }
        if (topmost) return;
        HWND first = VisibleAbove(frame->m_hWnd), second = first ? VisibleAbove(first) : nullptr;
        EXPECT_TRUE((first == owned[0] && second == owned[1]) || (first == owned[1] && second == owned[0]))
            << what << ": not right above the frame";
    }

    CWinApp app{"KalvroOwnedWindowsTest"};
    std::unique_ptr<BarFrame> frame;
    std::unique_ptr<Modeless> dialog;
    HWND owned[2] = {};
};
}

// Made before the main window exists (the search dialog is made with the document, before the
// frame), it is owned by the main window from its first showing on; made later, at once.
TEST(OwnedDialog, ADialogMadeWithoutAParentBelongsToTheMainWindow)
{
    CWinApp app{"KalvroOwnedDialogTest"};
    ASSERT_EQ(nullptr, AfxGetMainWnd());
    Modeless early;
    ASSERT_NE(nullptr, early.m_hWnd);
    EXPECT_EQ(nullptr, ::GetWindow(early.m_hWnd, GW_OWNER));
    BarFrame frame;
    ASSERT_TRUE(frame.LoadFrame(128, nullptr));
    ASSERT_EQ(&frame, AfxGetMainWnd());
    early.ShowWindow(SW_SHOWNA);
    EXPECT_EQ(frame.m_hWnd, ::GetWindow(early.m_hWnd, GW_OWNER)) << "made before the main window";
    Modeless late;
    EXPECT_EQ(frame.m_hWnd, ::GetWindow(late.m_hWnd, GW_OWNER)) << "made after it";
    frame.DestroyWindow();
    OwnedWindows::Pump();  // the main window's end posted the quit
}

TEST_F(OwnedWindows, TopmostWhileTheProgramIsActiveAndTheFrameTakesInput)
{
    ASSERT_NO_FATAL_FAILURE(ShowBoth());
    ExpectPlaced(true, nullptr, "shown");

    // A modal box of the frame disables it: the box must come above them.
    ::EnableWindow(frame->m_hWnd, FALSE);
    ExpectPlaced(false, nullptr, "frame disabled");
    ::EnableWindow(frame->m_hWnd, TRUE);
    ExpectPlaced(true, nullptr, "frame enabled again");

    // Another program's window active (a window of another thread stands for it): they lie below
    // it, right above the frame, and come back on top with the program.
    CHandle ready(::CreateEventA(nullptr, TRUE, FALSE, nullptr)), stop(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HWND other = nullptr;
    std::thread program([&] {
        other = ::CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 100, 300, 300,
                                  nullptr, nullptr, nullptr, nullptr);
        ::SetForegroundWindow(other);
        ::SetEvent(ready.Get());
        HANDLE wait = stop.Get();
        while (::MsgWaitForMultipleObjects(1, &wait, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) Pump();
        ::DestroyWindow(other);
    });
    // This thread answers what the activation asks of it meanwhile.
    EXPECT_TRUE(PumpUntil(20000, Pump, [&] { return ::WaitForSingleObject(ready.Get(), 0) == WAIT_OBJECT_0; }));
    EXPECT_TRUE(PumpUntil(20000, Pump, [&] { return !IsTopmost(owned[0]) && !IsTopmost(owned[1]); }));
    ExpectPlaced(false, other, "another program active");
    ::SetEvent(stop.Get());
    program.join();
    ASSERT_TRUE(::SetForegroundWindow(frame->m_hWnd));
    EXPECT_TRUE(PumpUntil(20000, Pump, [&] { return IsTopmost(owned[0]) && IsTopmost(owned[1]); }));
    ExpectPlaced(true, nullptr, "active again");
}

// Minimised or hidden, the frame takes its owned windows off the screen, and brings them back
// above it.
TEST_F(OwnedWindows, TheyLeaveWithTheMinimisedOrHiddenFrameAndComeBackAboveIt)
{
    ASSERT_NO_FATAL_FAILURE(ShowBoth());
    struct Case {
        const char* what;
        int away, back;
    } cases[] = {{"minimised", SW_MINIMIZE, SW_RESTORE}, {"hidden", SW_HIDE, SW_SHOW}};
    for (const Case& c : cases) {
        ::ShowWindow(frame->m_hWnd, c.away);
        Pump();
        for (HWND w : owned) EXPECT_FALSE(::IsWindowVisible(w)) << c.what;
        ::ShowWindow(frame->m_hWnd, c.back);
        ASSERT_TRUE(::SetForegroundWindow(frame->m_hWnd));
        Pump();
        ExpectPlaced(true, nullptr, std::string(c.what) + ", back");
    }
}

namespace {
struct TopmostBand : CFrameWnd {
    using CFrameWnd::LeaveTopmostBand;
};
}

// Leaving the topmost band right under a window that is gone by then (the window that covered
// the frame closed meanwhile): it leaves the band all the same, so it never stays above the
// program that is active, and it stays the frame's.
TEST_F(OwnedWindows, AWindowLeavesTheTopmostBandAlsoWhenTheOneToGoUnderIsGone)
{
    ASSERT_NO_FATAL_FAILURE(ShowBoth());
    HWND gone = ::CreateWindowExA(0, "STATIC", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ::DestroyWindow(gone);
    for (HWND w : owned) {
        ASSERT_TRUE(IsTopmost(w));
        TopmostBand::LeaveTopmostBand(w, gone, frame->m_hWnd);
        EXPECT_FALSE(IsTopmost(w));
        EXPECT_EQ(frame->m_hWnd, ::GetWindow(w, GW_OWNER));
    }
}

// Right above the frame, with only topmost windows between them and the top (no window of its
// own lies between, as the toolbar's tips do), a window still leaves the topmost band when a box
// disables the frame, and stays the frame's.
TEST(OwnedWindowRightAbove, LeavesTheTopmostBandWhenTheFrameIsDisabled)
{
    CWinApp app{"KalvroOwnedWindowRightAboveTest"};
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(128, nullptr));
    ::SetWindowPos(frame.m_hWnd, HWND_TOP, 0, 0, 640, 480, SWP_SHOWWINDOW);
    ASSERT_TRUE(::SetForegroundWindow(frame.m_hWnd));
    Modeless dialog;
    dialog.ShowWindow(SW_SHOWNA);
    OwnedWindows::Pump();
    ASSERT_TRUE(IsTopmost(dialog.m_hWnd));
    ASSERT_EQ(dialog.m_hWnd, ::GetWindow(frame.m_hWnd, GW_HWNDPREV)) << "a window between them";

    ::EnableWindow(frame.m_hWnd, FALSE);
    EXPECT_FALSE(IsTopmost(dialog.m_hWnd));
    EXPECT_EQ(dialog.m_hWnd, ::GetWindow(frame.m_hWnd, GW_HWNDPREV));
    EXPECT_EQ(frame.m_hWnd, ::GetWindow(dialog.m_hWnd, GW_OWNER));
    ::EnableWindow(frame.m_hWnd, TRUE);
    EXPECT_TRUE(IsTopmost(dialog.m_hWnd));
    dialog.DestroyWindow();
    frame.DestroyWindow();
    OwnedWindows::Pump();  // the main window's end posted the quit
}
