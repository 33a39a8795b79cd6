// Every modal loop the framework opens is counted while it is open, also a box or dialog a test
// answers in place of the user; what waits for the loops to close is told once, after the last.
#include <gtest/gtest.h>
#include <functional>
#include "framework/AfxMessageBox.h"
#include "framework/CDialog.h"
#include "framework/CFontDialog.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/ModalLoop.h"
#include "framework/PrintDlg.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"

namespace {
// A window of the test's own that counts one message.
struct Receiver {
    Receiver() { window.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    ~Receiver() { window.DestroyWindow(); }
    int Received()
    {
        int n = 0;
        MSG msg;
        while (::PeekMessageA(&msg, window.m_hWnd, kMessage, kMessage, PM_REMOVE)) ++n;
        return n;
    }
    static const UINT kMessage = WM_APP + 7;
    CWnd window;
};

using Opener = std::function<void(std::function<void()> whileOpen)>;

void InBox(std::function<void()> whileOpen)
{
    MessageBoxScript boxes;
    boxes.Expect(0, IDOK, whileOpen);
    AfxMessageBox("Meddelande", MB_OK);
    EXPECT_TRUE(boxes.Done());
}

void InDialog(std::function<void()> whileOpen)
{
    DialogScript script;
    script.Then(IDD_CHECK_KEY, [whileOpen](CDialog& dlg) {
        whileOpen();
        DialogScript::Cancel(dlg);
    });
    CDialog dlg(IDD_CHECK_KEY);
    dlg.DoModal();
    EXPECT_TRUE(script.Done());
}

void InPrintDialog(std::function<void()> whileOpen)
{
    SetPrintDlgHandler([whileOpen](PRINTDLGA&) {
        whileOpen();
        return FALSE;
    });
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    AfxPrintDlg(pd);
    SetPrintDlgHandler(nullptr);
}

std::function<void()> gWhileHelp;

void CALLBACK RunWhileHelp(HWND frame, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(frame, timer);
    gWhileHelp();
    // A key ends the help mode without help.
    ::PostMessageA(frame, WM_KEYDOWN, VK_ESCAPE, 0);
}

// The frame's help mode (Shift+F1) runs a loop of its own until the next click or key.
void InContextHelp(std::function<void()> whileOpen)
{
    CWinApp app{"KalvroModalLoopTest"};
    CFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(128, nullptr));
    frame.ShowWindow(SW_SHOW);
    gWhileHelp = whileOpen;
    ::SetTimer(frame.m_hWnd, 1, 10, RunWhileHelp);
    frame.OnContextHelp();
    gWhileHelp = nullptr;
    frame.DestroyWindow();
    MSG quit;  // the main window's end posted it
    ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

void InFontDialog(std::function<void()> whileOpen)
{
    CFontDialog::SetHandler([whileOpen](CHOOSEFONTA&) {
        whileOpen();
        return FALSE;
    });
    CFontDialog dlg(nullptr, CF_SCREENFONTS);
    dlg.DoModal();
    CFontDialog::SetHandler(nullptr);
}
}

TEST(ModalLoop, EachModalLoopIsOpenWhileItRunsAndWhatWaitsForItIsToldOnceAfterTheLast)
{
    struct Case {
        const char* name;
        Opener open;
    } cases[] = {{"message box", InBox},           {"dialog", InDialog},
                 {"print dialog", InPrintDialog}, {"font dialog", InFontDialog},
                 {"context help", InContextHelp}};
    Receiver receiver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ModalLoop::IsOpen());
        int duringInner = -1, duringOuter = -1;
        bool openInside = false;
        // The loop itself, and the same loop under a box opened from it.
        c.open([&] {
            openInside = ModalLoop::IsOpen();
            ModalLoop::PostWhenClosed(receiver.window.m_hWnd, Receiver::kMessage);
            ModalLoop::PostWhenClosed(receiver.window.m_hWnd, Receiver::kMessage);
            InBox([&] { ModalLoop::PostWhenClosed(receiver.window.m_hWnd, Receiver::kMessage); });
            duringInner = receiver.Received();
        });
        duringOuter = receiver.Received();
        EXPECT_TRUE(openInside);
        EXPECT_EQ(0, duringInner) << "the inner box closed, the outer loop is still open";
        EXPECT_EQ(1, duringOuter);
        EXPECT_FALSE(ModalLoop::IsOpen());
    }
    // With no loop open it is told at once.
    ModalLoop::PostWhenClosed(receiver.window.m_hWnd, Receiver::kMessage);
    EXPECT_EQ(1, receiver.Received());
}
