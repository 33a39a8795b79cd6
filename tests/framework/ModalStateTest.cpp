// The main window's counted modal state: a box of the interface thread and one of another
// thread (the transfer worker's) open at once keep the main window and the window of ours it
// owns disabled until the last of them is answered, whichever goes first, and whichever window
// the first belongs to.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include "framework/AfxMessageBox.h"
#include "framework/CDialog.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "res/resource.h"
#include "tests/common/PumpUntil.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/SystemBoxes.h"

namespace {
// A modeless dialog of the test's, made without a parent (so the main window's), that waits
// for no user.
struct Modeless : CDialog {
    Modeless() : CDialog(IDD_COMM_WAIT)
    {
        m_noInitHook = true;
        Create(IDD_COMM_WAIT);
    }
};

const char kHere[] = "H\xE4r";
const char kThere[] = "D\xE4r";

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

template <class Done>
bool PumpUntil(Done done)
{
    return ::PumpUntil(20000, Pump, done);
}

void Answer(HWND box)
{
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
}

struct ModalState : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(frame.LoadFrame(128, nullptr));
        ::SetWindowPos(frame.m_hWnd, HWND_TOP, 0, 0, 640, 480, SWP_SHOWWINDOW);
        ASSERT_TRUE(::SetForegroundWindow(frame.m_hWnd));
        dialog = std::make_unique<Modeless>();
        dialog->ShowWindow(SW_SHOWNA);
        Pump();
        SetMessageBoxHandler(nullptr);
    }
    void TearDown() override
    {
        InstallFailingMessageBoxHandler();
        dialog.reset();
        if (frame.m_hWnd) frame.DestroyWindow();
        MSG quit;  // the main window's end posted it
        ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    // Neither the main window nor its dialog takes input (the dialog only when it is not the
    // owner of the box still open, which the system keeps disabled itself).
    void ExpectWaiting(const std::string& when)
    {
        EXPECT_FALSE(frame.IsWindowEnabled()) << when;
        EXPECT_FALSE(dialog->IsWindowEnabled()) << when;
    }

    CWinApp app{"KalvroModalStateTest"};
    CFrameWnd frame;
    std::unique_ptr<Modeless> dialog;
};
}

TEST_F(ModalState, TheMainWindowWaitsUntilTheLastOfTwoBoxesOfTwoThreadsIsAnswered)
{
    struct Case {
        const char* what;
        bool overDialog;  // the user worked in the main window's dialog, which owns the box
        bool hereFirst;   // the interface thread's box is answered first
    } cases[] = {{"over the main window, its box first", false, true},
                 {"over the main window, the other box first", false, false},
                 {"over the dialog, its box first", true, true},
                 {"over the dialog, the other box first", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetActiveWindow(c.overDialog ? dialog->m_hWnd : frame.m_hWnd);
        std::atomic<bool> thereClosed{false};
        std::thread other;
        HWND here = nullptr, there = nullptr;
        SystemBoxes::InNextBox inBox([&](HWND box) {
            here = box;
            EXPECT_EQ(c.overDialog ? dialog->m_hWnd : frame.m_hWnd, ::GetWindow(here, GW_OWNER));
            other = std::thread([&] {
                AfxMessageBox(kThere, MB_OK);
                thereClosed = true;
            });
            if (!PumpUntil([&] { return (there = SystemBoxes::ShownByAnotherThread(frame.m_hWnd)) != nullptr; })) {
                ADD_FAILURE() << "the other thread's box did not come over the main window";
                Answer(here);
                return;
            }
            ExpectWaiting("both open");
            if (c.hereFirst) {
                Answer(here);
                return;
            }
            Answer(there);
            EXPECT_TRUE(PumpUntil([&] { return thereClosed.load(); }));
            ExpectWaiting("the other thread's box answered");
            EXPECT_TRUE(::IsWindowVisible(here));
            EXPECT_TRUE(::IsWindowEnabled(here));
            EXPECT_EQ(here, ::GetForegroundWindow()) << "the box still open has the activation";
            Answer(here);
        });
        AfxMessageBox(kHere, MB_OK);
        EXPECT_TRUE(here && there) << "the boxes came";
        if (c.hereFirst && there) {
            ExpectWaiting("the interface thread's box answered");
            EXPECT_TRUE(::IsWindowEnabled(there));
            EXPECT_EQ(there, ::GetForegroundWindow()) << "the box still open has the activation";
            Answer(there);
            EXPECT_TRUE(PumpUntil([&] { return thereClosed.load(); }));
        }
        if (HWND left = SystemBoxes::ShownByAnotherThread(frame.m_hWnd)) Answer(left);
        if (other.joinable()) other.join();
        Pump();
        EXPECT_TRUE(frame.IsWindowEnabled()) << "both answered";
        EXPECT_TRUE(dialog->IsWindowEnabled()) << "both answered";
        EXPECT_FALSE(frame.InModalState());
        // To the owner of the box answered last.
        const HWND owner = c.overDialog && !c.hereFirst ? dialog->m_hWnd : frame.m_hWnd;
        EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == owner; })) << "the activation came back";
    }
}
