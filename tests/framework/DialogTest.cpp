// Modal dialogs: whatever the user worked in waits until they close, and where they open.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "framework/CDialog.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"

// The main window and the windows of ours it owns wait, whichever of them the user worked in.
TEST(Dialog, AModalDialogKeepsTheWindowsBeneathItDisabledUntilItCloses)
{
    CWinApp app{"KalvroModalDialogTest"};
    CFrameWnd main;
    ASSERT_TRUE(main.LoadFrame(128, nullptr));
    main.ShowWindow(SW_SHOW);
    ASSERT_EQ(&main, AfxGetMainWnd());
    CDialog modeless(IDD_COMPUTER_ID);
    {
        DialogScript created;
        created.Then(IDD_COMPUTER_ID, [](CDialog&) {});
        ASSERT_TRUE(modeless.Create(IDD_COMPUTER_ID));
    }
    struct Case {
        const char* what;
        bool modelessInUse;  // shown and active: the user works in it
    } cases[] = {{"main window in use", false}, {"modeless dialog in use", true}};
    for (const Case& c : cases) {
        modeless.ShowWindow(c.modelessInUse ? SW_SHOW : SW_HIDE);
        ::SetActiveWindow(c.modelessInUse ? modeless.m_hWnd : main.m_hWnd);
        bool mainEnabled = true, modelessEnabled = true;
        HWND owner = nullptr;
        DialogScript script;
        script.Then(IDD_CHECK_KEY, [&](CDialog& dlg) {
            mainEnabled = main.IsWindowEnabled() != FALSE;
            modelessEnabled = modeless.IsWindowEnabled() != FALSE;
            owner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
            DialogScript::Cancel(dlg);
        });
        CDialog modal(IDD_CHECK_KEY);
        EXPECT_EQ(IDCANCEL, modal.DoModal()) << c.what;
        EXPECT_TRUE(script.Done()) << c.what;
        EXPECT_EQ(c.modelessInUse ? modeless.m_hWnd : main.m_hWnd, owner) << c.what;
        EXPECT_FALSE(mainEnabled) << c.what;
        EXPECT_FALSE(modelessEnabled) << c.what;
        EXPECT_TRUE(main.IsWindowEnabled()) << c.what;
        EXPECT_TRUE(modeless.IsWindowEnabled()) << c.what;
        EXPECT_EQ(c.modelessInUse ? modeless.m_hWnd : main.m_hWnd, ::GetActiveWindow()) << c.what;
    }
    modeless.DestroyWindow();
    main.DestroyWindow();
    MSG quit;  // the main window's end posted it
    ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

namespace {
RECT WindowRect(HWND wnd)
{
    RECT r = {};
    ::GetWindowRect(wnd, &r);
    return r;
}

POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT WorkArea()
{
    RECT r = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

// Where each of the program's dialogs stood when it had been set up, run modally.
std::vector<std::pair<UINT, RECT>> RunDialogs(CWnd* parent)
{
    const UINT ids[] = {IDD_LOGIN, IDD_NEW_FORM, IDD_COMPUTER_ID, IDD_CHANGE_PASSWORD, IDD_USERS, IDD_ABOUT};
    std::vector<std::pair<UINT, RECT>> placed;
    for (UINT id : ids) {
        DialogScript script;
        script.Then(id, [&](CDialog& dlg) {
            placed.push_back({id, WindowRect(dlg.m_hWnd)});
            DialogScript::Cancel(dlg);
        });
        CDialog dlg(id, parent);
        dlg.DoModal();
        EXPECT_TRUE(script.Done()) << id;
    }
    return placed;
}
}

// A dialog opens centred on the window it belongs to, not at the screen's top-left corner over
// the menu; one without an owner opens in the middle of the screen.
TEST(Dialog, DialogsOpenCentredOnTheirOwnerOrOnTheScreen)
{
    const RECT work = WorkArea();
    for (const auto& p : RunDialogs(nullptr)) {
        POINT c = Centre(p.second), expected = Centre(work);
        EXPECT_LE(std::abs(c.x - expected.x), 1) << p.first;
        EXPECT_LE(std::abs(c.y - expected.y), 1) << p.first;
    }

    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "Kalvro", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(300, 200, 1000, 700),
                              nullptr, 0));
    AfxSetMainWnd(&main);
    const POINT owner = Centre(WindowRect(main.m_hWnd));
    for (CWnd* parent : {static_cast<CWnd*>(nullptr), &main}) {
        for (const auto& p : RunDialogs(parent)) {
            POINT c = Centre(p.second);
            EXPECT_LE(std::abs(c.x - owner.x), 1) << p.first;
            EXPECT_LE(std::abs(c.y - owner.y), 1) << p.first;
        }
    }

    // An owner near the screen's edge: the dialog stays wholly on the screen.
    main.MoveWindow(CRect(work.right - 120, work.bottom - 90, work.right + 600, work.bottom + 400));
    for (const auto& p : RunDialogs(&main)) {
        EXPECT_LE(p.second.right, work.right) << p.first;
        EXPECT_LE(p.second.bottom, work.bottom) << p.first;
        EXPECT_GE(p.second.left, work.left) << p.first;
        EXPECT_GE(p.second.top, work.top) << p.first;
    }
    AfxSetMainWnd(nullptr);
    main.DestroyWindow();
}

// A dialog that places itself while it is set up keeps its place.
TEST(Dialog, ADialogThatPlacesItselfIsNotMoved)
{
    class Placed : public CDialog {
    public:
        Placed() : CDialog(IDD_ABOUT) {}
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            ::SetWindowPos(m_hWnd, nullptr, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            return TRUE;
        }
    };
    RECT at = {};
    DialogScript script;
    script.Then(IDD_ABOUT, [&](CDialog& dlg) {
        at = WindowRect(dlg.m_hWnd);
        DialogScript::Cancel(dlg);
    });
    Placed dlg;
    dlg.DoModal();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(7, at.left);
    EXPECT_EQ(9, at.top);
}
