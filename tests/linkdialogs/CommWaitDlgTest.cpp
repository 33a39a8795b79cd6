// The progress dialog of a transfer: caption and first text, progress, "Avbryt" and its end.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include "framework/Profile.h"
#include "link/Comm.h"
#include "link/CommWaitDlg.h"
#include "link/ProductSetting.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/TestRegistry.h"
#include "tests/linkdialogs/DialogDrive.h"

using namespace Drive;

namespace {
// Opens the progress dialog as a real window and checks it through its handle: caption, status
// text, bar position, visibility. The tests share an abort event and the global CommWaitActive,
// which is true from the constructor until the window is destroyed. Each test queues an empty
// script step before it constructs the dialog, because the window is created inside the
// constructor. The dialog is allocated with new and goes away with its window, so the pointer must
// not be used after the window is destroyed, while the handle can still be tested.
HWND WindowOf(CommWaitDlg* dlg) { return dlg->GetSafeHwnd(); }

// Polls without waiting. The event resets itself, so a true answer consumes the signal and a
// second call would return false.
bool Signalled(HANDLE event) { return ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

int Progress(HWND dlg) { return int(::SendDlgItemMessageA(dlg, IDC_COMM_PROGRESS, PBM_GETPOS, 0, 0)); }

class CommWaitDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&icc);
        abort_ = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
        ASSERT_TRUE(abort_);
        // A global outlives the test, so it is cleared here; otherwise a test that stopped early
        // could leave TRUE behind for the next one.
        CommWaitActive = FALSE;
    }
    void TearDown() override { ::CloseHandle(abort_); }
    CleanProfile profile_;
    DialogScript script_;  // the dialog is created without a step of its own
    HANDLE abort_ = nullptr;
};
}

TEST_F(CommWaitDlgTest, CaptionFollowsTheJobAndAKD375AsksForItsResetButton)
{
    // The read flag decides only the caption and the stored product only the first text. The last
    // row shows that the product is compared exactly: "kd 375" gives no reset prompt.
    struct Case { BOOL read; const char* product; const char* caption; const char* text; } cases[] = {
        {TRUE, "", "L\xE4s fr\xE5n tulk", ""},
        {FALSE, "Ostavik", "Skriv till tulk", ""},
        {TRUE, "KD 375", "L\xE4s fr\xE5n tulk", "Tryck p\xE5 resetknappen p\xE5 KD375"},
        {FALSE, "KD 375", "Skriv till tulk", "Tryck p\xE5 resetknappen p\xE5 KD375"},
        {TRUE, "kd 375", "L\xE4s fr\xE5n tulk", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " / " + c.product);
        // Has to be stored before the dialog is constructed, since the first text is already there
        // when the constructor returns.
        Profile::WriteString("", Product::Entry, c.product);
        script_.Then(IDD_COMM_WAIT, [](CDialog&) {});
    auto* dlg = new CommWaitDlg(c.read, abort_, nullptr);
        HWND h = WindowOf(dlg);
        ASSERT_TRUE(::IsWindow(h));
        EXPECT_TRUE(CommWaitActive);
        EXPECT_TRUE(::IsWindowVisible(h));
        char caption[64] = {};
        ::GetWindowTextA(h, caption, sizeof caption);
        EXPECT_STREQ(c.caption, caption);
        EXPECT_STREQ(c.text, Text(h, IDC_COMM_STATUS));
        PBRANGE range = {};
        ::SendDlgItemMessageA(h, IDC_COMM_PROGRESS, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(0, range.iLow);
        EXPECT_EQ(100, range.iHigh);
        EXPECT_EQ(0, Progress(h));
        dlg->SetStatusText("Raderar minnet");
        EXPECT_STREQ("Raderar minnet", Text(h, IDC_COMM_STATUS));
        // The document's end of a job: its window destroyed, the object gone with it.
        ::DestroyWindow(h);
        EXPECT_FALSE(::IsWindow(h));
        EXPECT_FALSE(CommWaitActive);
    }
}

TEST_F(CommWaitDlgTest, ProgressShowsThePercentAndFullBeyondIt)
{
    script_.Then(IDD_COMM_WAIT, [](CDialog&) {});
    auto* dlg = new CommWaitDlg(FALSE, abort_, nullptr);
    HWND h = WindowOf(dlg);
    // The values run on one dialog in this order: 150 is held at 100, the following 0 shows that
    // the bar can also go back, and -5 is held at 0.
    struct Case { int set; int shown; } cases[] = {{1, 1}, {37, 37}, {100, 100}, {150, 100}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        dlg->SetProgress(c.set);
        EXPECT_EQ(c.shown, Progress(h)) << c.set;
    }
    dlg->DestroyWindow();
    EXPECT_FALSE(CommWaitActive);
}

TEST_F(CommWaitDlgTest, AvbrytHidesTheDialogAndSetsTheAbortEvent)
{
    script_.Then(IDD_COMM_WAIT, [](CDialog&) {});
    auto* dlg = new CommWaitDlg(TRUE, abort_, nullptr);
    HWND h = WindowOf(dlg);
    HWND button = ::GetDlgItem(h, IDCANCEL);
    EXPECT_STREQ("Avbryt", Text(h, IDCANCEL));
    // Return does not end it: there is nothing to confirm.
    ::SendMessageA(h, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(::IsWindowVisible(h));
    EXPECT_FALSE(Signalled(abort_));

    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_FALSE(::IsWindowVisible(h));
    EXPECT_TRUE(Signalled(abort_));
    // Still there, hidden, until the job has finished.
    EXPECT_TRUE(::IsWindow(h));
    EXPECT_TRUE(CommWaitActive);
    // The job may go on reporting after the user has cancelled, so both calls must still work on
    // the hidden window.
    dlg->SetProgress(50);
    dlg->SetStatusText("Avbryter");
    ::DestroyWindow(h);
    EXPECT_FALSE(CommWaitActive);
}

TEST_F(CommWaitDlgTest, EscapeKeyIsAvbryt)
{
    script_.Then(IDD_COMM_WAIT, [](CDialog&) {});
    auto* dlg = new CommWaitDlg(TRUE, abort_, nullptr);
    HWND h = WindowOf(dlg);
    ::PostMessageA(::GetDlgItem(h, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 0);
    MSG msg;
    // The dialog is modeless and has no message loop of its own, so the test drains the queue
    // itself. IsDialogMessageA is what turns the Escape key into an IDCANCEL command; plain
    // dispatching would only hand the key to the button.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!::IsDialogMessageA(h, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    EXPECT_FALSE(::IsWindowVisible(h));
    EXPECT_TRUE(Signalled(abort_));
    ::DestroyWindow(h);
}

// Deleted by its owner rather than through its window: the window goes too, once.
TEST_F(CommWaitDlgTest, DeletingTheDialogDestroysItsWindow)
{
    script_.Then(IDD_COMM_WAIT, [](CDialog&) {});
    auto* dlg = new CommWaitDlg(TRUE, abort_, nullptr);
    HWND h = WindowOf(dlg);
    delete dlg;
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_FALSE(CommWaitActive);
    // Deleting the dialog is not a cancel, so the job is not told to abort.
    EXPECT_FALSE(Signalled(abort_));
}
