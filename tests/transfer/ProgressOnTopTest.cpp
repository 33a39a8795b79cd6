// During a read that shows the pages as they come, the progress dialog stays above the main
// window and "Avbryt" stays the user's to press: with the Escape key through the program's own
// loop, and with the real pointer after a click into the page.
#include "tests/transfer/TransferFixture.h"
#include "link/Comm.h"
#include "link/CommWaitDlg.h"
#include "res/resource.h"
#include "tests/common/AboveMainWindow.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/RealInput.h"
#include <functional>
#include <string>

namespace {
class ProgressOnTop : public TransferTest {
protected:
    void Input(const RealInput::Input& input)
    {
        CString error;
        ASSERT_TRUE(RealInput::Run(input, [this] { Pump(); }, &error)) << error.c_str();
    }
    // The dialog above the main window, and its "Avbryt" what lies at the button's middle, for
    // the system and on the display.
    void ExpectCancelReachable(HWND dlg, const std::string& what)
    {
        ExpectReachableAboveMain(::GetDlgItem(dlg, IDCANCEL), frame->m_hWnd, [this] { Pump(); }, what);
    }
    // A read that a failing row left running is stopped, so that the next row starts without it.
    void StopReadLeftRunning()
    {
        if (doc->GetState() == 0) return;
        ::SetEvent(theComm.GetAbortEvent());
        EXPECT_TRUE(PumpUntil(60000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
    }
};

struct AtScopeEnd {
    std::function<void()> run;
    ~AtScopeEnd() { run(); }
};
}

TEST_F(ProgressOnTop, AReadShowingPagesIsStoppedFromItsProgressDialog)
{
    const struct Way {
        const char* what;
        std::function<void(HWND dlg)> stop;
    } ways[] = {
        {"Escape", [&](HWND) { Input(RealInput::Key("Escape")); }},
        {"a click on \"Avbryt\" after one into the page",
         [&](HWND dlg) {
             HWND edit = FirstEditbox(doc);
             ASSERT_NE(nullptr, edit);
             Input(RealInput::ClickAt(RealInput::MiddleOf(edit)));
             EXPECT_EQ(edit, ::GetFocus());
             ExpectCancelReachable(dlg, "after the click into the page");
             Input(RealInput::ClickAt(RealInput::MiddleOf(::GetDlgItem(dlg, IDCANCEL))));
         }},
    };
    ::SetWindowPos(frame->m_hWnd, HWND_TOP, 0, 0, 800, 600, SWP_SHOWWINDOW);
    for (const Way& way : ways) {
        Connect(Transport::Tcp);
        // Far more blocks than the pages need, and each a little late: the read goes on long
        // after they are shown.
        Central("SET readall 0 0x40000");
        Central("FAULT delay cmd=0x02 n=100000 ms=20");
        MessageBoxScript boxes;
        boxes.Expect(IDS_TRANSFER_ABORTED);
        const AtScopeEnd stopRead{[this] { StopReadLeftRunning(); }};
        Command(32777);
        ASSERT_TRUE(PumpUntil(60000, [&] { return doc->GetCurrentPage() >= 0 || doc->GetState() == 0; }));
        ASSERT_NE(0, doc->GetState()) << way.what << ": the read ended before it showed a page";
        ASSERT_NE(nullptr, doc->GetProgressDialog());
        HWND dlg = doc->GetProgressDialog()->m_hWnd;
        // Showing the page took the keys from no one.
        EXPECT_EQ(dlg, ::GetActiveWindow()) << way.what;
        ExpectCancelReachable(dlg, std::string(way.what) + ", a page shown");
        ASSERT_NO_FATAL_FAILURE(way.stop(dlg)) << way.what;
        EXPECT_TRUE(PumpUntil(20000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }))
            << way.what << ": the read was not stopped";
        EXPECT_TRUE(boxes.Done()) << way.what;
        Central("SET readall");
        Central("FAULT CLEAR");
    }
}
