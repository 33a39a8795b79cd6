// The windows the user must reach over the main window, the floating toolbar and "Sök", stay
// above it whatever the user does in it, with the real pointer: checked by the windows' order
// and by what lies at their middle.
#include "tests/shell/ShellFixture.h"
#include "tests/common/AboveMainWindow.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/PumpUntil.h"
#include "tests/common/RealInput.h"
#include "tests/common/SystemBoxes.h"
#include "files/IndexFile.h"
#include "files/ResultLists.h"
#include "files/SeekDlg.h"
#include "framework/CMiniFrameWnd.h"
#include "res/resource.h"
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>

namespace {
const UINT kNextPage = 32776;
const UINT kExportAs = 32847;

// What a modal window of the thread (a message box, a file dialog) found where it lay.
struct ModalSeen {
    HWND main, seek, bar;
    bool shown = false;
    bool mainDisabled = false, aboveSeek = false, aboveBar = false, ownMiddle = false;
};
ModalSeen* gModal = nullptr;

// One row of a table: what is done, and doing it.
struct Step {
    const char* what;
    std::function<void()> run;
};

// Runs in the modal window's loop: looks once it is up, then cancels it.
void CALLBACK LookAtModal(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND modal = SystemBoxes::Shown();
    if (!modal || !gModal) return;
    ::KillTimer(nullptr, timer);
    ModalSeen& seen = *gModal;
    seen.shown = true;
    seen.mainDisabled = !::IsWindowEnabled(seen.main);
    seen.aboveSeek = IsAbove(modal, seen.seek);
    seen.aboveBar = IsAbove(modal, seen.bar);
    seen.ownMiddle = ::GetAncestor(::WindowFromPoint(RealInput::MiddleOf(modal)), GA_ROOT) == modal;
    ::PostMessageA(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(modal, IDCANCEL)));
}

class WindowsAboveMain : public ShellFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellFixture::SetUp());
        for (CStringList& l : theResultLists) l.RemoveAll();
        ::SetWindowPos(frame->m_hWnd, HWND_TOP, 0, 0, 800, 600, SWP_SHOWWINDOW);
        ASSERT_TRUE(doc->OnOpenDocument(SaveSampleFile("T0000031", "0703333333")));
        other = SaveSampleFile("T0000032", "0703333334");
        // The toolbar floats over the main window's lower left, "Sök" over its lower right (it
        // starts in the middle of the screen): neither covers the page's first edit box or the
        // page tree, nor each other.
        frame->FloatControlBar(&frame->GetToolBar(), {60, 460});
        frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
        RECT seek;
        theSeekDlg->GetWindowRect(&seek);
        ASSERT_GE(seek.left, 400) << "Sök lies over the page";
        theSeekDlg->SetDlgItemText(IDC_SEEK_WORDS, "");
        theSeekDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_SEARCH, BN_CLICKED),
                                reinterpret_cast<LPARAM>(theSeekDlg->GetDlgItem(IDC_SEEK_SEARCH)));
        // The other file chosen, for "\xD6ppna fil".
        HWND list = theSeekDlg->GetDlgItem(IDC_SEEK_LIST);
        ASSERT_EQ(2, theResultLists[kFoundList].GetCount());
        const int line = IndexFile::KeyOf(theResultLists[kFoundList].GetHead()) == "T0000032" ? 0 : 1;
        ::SendMessageA(list, LB_SETCURSEL, WPARAM(line), 0);
        theSeekDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    void TearDown() override
    {
        if (theSeekDlg && theSeekDlg->m_hWnd) theSeekDlg->ShowWindow(SW_HIDE);
        for (CStringList& l : theResultLists) l.RemoveAll();
        ShellFixture::TearDown();
    }
    void Click(POINT screen)
    {
        CString error;
        ASSERT_TRUE(RealInput::Run(RealInput::ClickAt(screen), [this] { Pump(); }, &error)) << error.c_str();
    }
    // As the program's own loop: the accelerators (Tab) and the modeless dialogs first.
    void ProgramPump()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (app.PreTranslateMessage(&msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // Pumps as the program's loop does until done() holds; false when it did not within a slow
    // machine's worst.
    template <class Done>
    bool PumpUntil(Done done)
    {
        return ::PumpUntil(20000, [this] { ProgramPump(); }, done);
    }
    bool Keys(const char* name)
    {
        CString error;
        const bool sent = RealInput::Run(RealInput::Key(name), [this] { ProgramPump(); }, &error);
        EXPECT_TRUE(sent) << error.c_str();
        return sent;
    }
    HWND FloatingBar() { return frame->GetToolBar().GetFloatingFrame()->m_hWnd; }
    // The floating toolbar and "S\xF6k" both, after what was done.
    void ExpectBothAboveMain(const std::string& when)
    {
        ExpectReachableAboveMain(FloatingBar(), frame->m_hWnd, [this] { Pump(); }, "the floating toolbar, " + when);
        ExpectReachableAboveMain(theSeekDlg->m_hWnd, frame->m_hWnd, [this] { Pump(); }, "S\xF6k, " + when);
    }

    CString other;
};
}

TEST_F(WindowsAboveMain, TheFloatingToolbarAndSokStayAboveTheMainWindow)
{
    const Step actions[] = {
        {"a page's edit box clicked",
         [&] {
             HWND edit = FirstEditbox(doc);
             ASSERT_NE(nullptr, edit);
             Click(RealInput::MiddleOf(edit));
             EXPECT_EQ(edit, ::GetFocus());
         }},
        {"the page tree clicked",
         [&] {
             const int page = doc->GetCurrentPage() == 1 ? 2 : 1;
             HTREEITEM item = tree->GetPageItem(page);
             TreeView_EnsureVisible(tree->m_hWnd, item);
             RECT r = {};
             ASSERT_TRUE(TreeView_GetItemRect(tree->m_hWnd, item, &r, TRUE));
             POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
             ::ClientToScreen(tree->m_hWnd, &at);
             Click(at);
             EXPECT_EQ(page, doc->GetCurrentPage());
         }},
        {"a button of the floating toolbar clicked",
         [&] {
             CToolBar& bar = frame->GetToolBar();
             frame->OnIdleUpdateCmdUI();
             const int page = doc->GetCurrentPage();
             RECT r = {};
             bar.SendMessage(TB_GETITEMRECT, WPARAM(bar.SendMessage(TB_COMMANDTOINDEX, kNextPage, 0)),
                             reinterpret_cast<LPARAM>(&r));
             POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
             ::ClientToScreen(bar.m_hWnd, &at);
             Click(at);
             EXPECT_NE(page, doc->GetCurrentPage());
         }},
        {"minimised and restored",
         [&] {
             ::ShowWindow(frame->m_hWnd, SW_MINIMIZE);
             Pump();
             EXPECT_FALSE(::IsWindowVisible(FloatingBar())) << "while minimised";
             EXPECT_FALSE(theSeekDlg->IsWindowVisible()) << "while minimised";
             ::ShowWindow(frame->m_hWnd, SW_RESTORE);
             Pump();
         }},
        {"\"\xD6ppna fil\" clicked",
         [&] {
             Click(RealInput::MiddleOf(theSeekDlg->GetDlgItem(IDC_SEEK_OPEN)));
             EXPECT_STREQ(other, doc->GetPathName());
             EXPECT_EQ(frame->m_hWnd, ::GetActiveWindow());
         }},
    };
    for (const Step& a : actions) {
        ASSERT_NO_FATAL_FAILURE(a.run()) << a.what;
        ExpectBothAboveMain(a.what);
    }
}

// A box shown over "S\xF6k" and the file dialog of "Exportera som..." lie above the windows the
// main window keeps on top, and the main window waits under them; afterwards all is as before.
TEST_F(WindowsAboveMain, ABoxOrAFileDialogComesAboveThemAndTheMainWindowWaits)
{
    const Step cases[] = {
        {"a box over S\xF6k",
         [&] {
             ::SetActiveWindow(theSeekDlg->m_hWnd);
             SetMessageBoxHandler(nullptr);
             AfxMessageBox("Kalvro", MB_OK);
             InstallFailingMessageBoxHandler();
         }},
        {"the file dialog of \"Exportera som...\"", [&] { frame->SendMessage(WM_COMMAND, kExportAs, 0); }},
    };
    for (const Step& c : cases) {
        ModalSeen seen{frame->m_hWnd, theSeekDlg->m_hWnd, FloatingBar()};
        gModal = &seen;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, LookAtModal);
        c.run();
        ::KillTimer(nullptr, timer);
        gModal = nullptr;
        ASSERT_TRUE(seen.shown) << c.what;
        EXPECT_TRUE(seen.mainDisabled) << c.what;
        EXPECT_TRUE(seen.aboveSeek) << c.what << ": S\xF6k lies above it";
        EXPECT_TRUE(seen.aboveBar) << c.what << ": the floating toolbar lies above it";
        EXPECT_TRUE(seen.ownMiddle) << c.what << ": covered";
        EXPECT_TRUE(frame->IsWindowEnabled()) << c.what << ": afterwards";
        ExpectBothAboveMain(std::string("after ") + c.what);
    }
}

namespace {
// The moves in the windows' order of the windows the main window keeps on top, while it lives.
struct OwnedMoves {
    explicit OwnedMoves(std::vector<HWND> watched)
    {
        gWatched = std::move(watched);
        gMoves = 0;
        hook_ = ::SetWindowsHookExA(WH_CALLWNDPROC, &Seen, nullptr, ::GetCurrentThreadId());
    }
    ~OwnedMoves() { ::UnhookWindowsHookEx(hook_); }
    int Count() const { return gMoves; }

private:
    static LRESULT CALLBACK Seen(int code, WPARAM wp, LPARAM lp)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (code == HC_ACTION && sent->message == WM_WINDOWPOSCHANGING) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(sent->lParam);
            for (HWND w : gWatched)
                if (w == sent->hwnd && !(pos->flags & SWP_NOZORDER)) ++gMoves;
        }
        return ::CallNextHookEx(nullptr, code, wp, lp);
    }
    static std::vector<HWND> gWatched;
    static int gMoves;
    HHOOK hook_;
};
std::vector<HWND> OwnedMoves::gWatched;
int OwnedMoves::gMoves = 0;
}

// The keys that move between the page's fields: under Wine each move of the focus raises the main
// window on the display, so the windows it keeps on top come up again after it, each with one
// move in the windows' order (not out of their band and back).
TEST_F(WindowsAboveMain, MovingBetweenFieldsKeepsThemAboveAtOneMoveEach)
{
    HWND edit = FirstEditbox(doc);
    ASSERT_NE(nullptr, edit);
    Click(RealInput::MiddleOf(edit));
    ASSERT_EQ(edit, ::GetFocus());
    ExpectBothAboveMain("the first field clicked");
    const Step keys[] = {
        {"Tab", [&] { ASSERT_TRUE(Keys("Tab")); }},
        {"Shift+Tab", [&] { ASSERT_TRUE(Keys("shift+Tab")); }},
    };
    for (const Step& k : keys) {
        HWND before = ::GetFocus();
        OwnedMoves moves({FloatingBar(), theSeekDlg->m_hWnd});
        ASSERT_NO_FATAL_FAILURE(k.run()) << k.what;
        EXPECT_NE(before, ::GetFocus()) << k.what << ": the focus moved";
        EXPECT_TRUE(::IsChild(frame->m_hWnd, ::GetFocus())) << k.what;
        ExpectBothAboveMain(k.what);
        EXPECT_LE(moves.Count(), 2) << k.what;
    }
}

namespace {
const UINT kWrite = 32778;
}

// While a box waits over the main window or over "S\xF6k", neither they nor the floating toolbar
// take the real pointer: "Radera fil" opens no second box, the toolbar changes no page. Once the
// box is answered all take input again, and the window the user worked in has the activation.
TEST_F(WindowsAboveMain, WhileABoxWaitsTheMainWindowAndTheWindowsItKeepsOnTopWaitWithIt)
{
    HWND seek = theSeekDlg->m_hWnd, bar = FloatingBar(), main = frame->m_hWnd;
    HWND deleteButton = theSeekDlg->GetDlgItem(IDC_SEEK_DELETE);
    struct Case {
        const char* what;
        HWND owner;
        std::function<void()> open;
    } cases[] = {
        {"a box over the main window", main, [&] { frame->PostMessage(WM_COMMAND, kWrite, 0); }},
        {"a box over S\xF6k", seek,
         [&] {
             theSeekDlg->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_DELETE, BN_CLICKED),
                                     reinterpret_cast<LPARAM>(deleteButton));
         }},
    };
    const CString otherFile = other;
    for (const Case& c : cases) {
        ::SetActiveWindow(c.owner);
        ProgramPump();
        const int page = doc->GetCurrentPage();
        SystemBoxes::InNextBox inBox([&](HWND box) {
            EXPECT_EQ(c.owner, ::GetWindow(box, GW_OWNER)) << c.what;
            for (HWND w : {main, seek, bar}) EXPECT_FALSE(::IsWindowEnabled(w)) << c.what;
            SystemBoxes::Strays strays(box);
            const Step tries[] = {
                {"\"Radera fil\" clicked", [&] { Click(RealInput::MiddleOf(deleteButton)); }},
                {"\"N\xE4sta\" of the floating toolbar clicked",
                 [&] {
                     CToolBar& tools = frame->GetToolBar();
                     RECT r = {};
                     tools.SendMessage(TB_GETITEMRECT, WPARAM(tools.SendMessage(TB_COMMANDTOINDEX, kNextPage, 0)),
                                       reinterpret_cast<LPARAM>(&r));
                     POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                     ::ClientToScreen(tools.m_hWnd, &at);
                     Click(at);
                 }},
            };
            for (const Step& t : tries) {
                t.run();
                EXPECT_FALSE(strays.Came()) << c.what << ", " << t.what << ": a second box came";
                EXPECT_EQ(page, doc->GetCurrentPage()) << c.what << ", " << t.what;
                EXPECT_TRUE(::GetFileAttributesA(otherFile) != INVALID_FILE_ATTRIBUTES) << c.what << ", " << t.what;
                for (HWND w : {main, seek, bar}) EXPECT_FALSE(::IsWindowEnabled(w)) << c.what << ", " << t.what;
            }
            Click(RealInput::MiddleOf(::GetDlgItem(box, IDNO)));
        });
        SetMessageBoxHandler(nullptr);
        c.open();
        const bool answered = PumpUntil([&] { return inBox.Ran() && !::IsWindow(inBox.Box()); });
        InstallFailingMessageBoxHandler();
        ASSERT_TRUE(answered) << c.what;
        for (HWND w : {main, seek, bar}) EXPECT_TRUE(::IsWindowEnabled(w)) << c.what << ": answered";
        EXPECT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == c.owner; })) << c.what << ": answered";
        ExpectBothAboveMain(std::string("after ") + c.what);
    }
}
