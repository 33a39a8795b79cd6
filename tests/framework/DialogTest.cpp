// Modal dialogs without a parent: whatever the user worked in waits until they close.
#include <gtest/gtest.h>
#include "framework/CDialog.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"

TEST(Dialog, AModalDialogKeepsTheWindowsBeneathItDisabledUntilItCloses)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "Kalvro", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    AfxSetMainWnd(&main);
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
        DialogScript script;
        script.Then(IDD_CHECK_KEY, [&](CDialog& dlg) {
            mainEnabled = main.IsWindowEnabled() != FALSE;
            modelessEnabled = modeless.IsWindowEnabled() != FALSE;
            DialogScript::Cancel(dlg);
        });
        CDialog modal(IDD_CHECK_KEY);
        EXPECT_EQ(IDCANCEL, modal.DoModal()) << c.what;
        EXPECT_TRUE(script.Done()) << c.what;
        EXPECT_FALSE(mainEnabled) << c.what;
        EXPECT_EQ(!c.modelessInUse, modelessEnabled) << c.what;
        EXPECT_TRUE(main.IsWindowEnabled()) << c.what;
        EXPECT_TRUE(modeless.IsWindowEnabled()) << c.what;
        EXPECT_EQ(c.modelessInUse ? modeless.m_hWnd : main.m_hWnd, ::GetActiveWindow()) << c.what;
    }
    modeless.DestroyWindow();
    AfxSetMainWnd(nullptr);
    main.DestroyWindow();
}
