#include <gtest/gtest.h>
#include "tests/common/ProgramRunner.h"
#include "tests/common/ProgramUser.h"
#include "tests/common/TempDir.h"
#include "files/PasswordFile.h"
#include "forms/FileHelpers.h"
#include "res/resource.h"

using namespace ProgramUser;

namespace {
void SetText(HWND dlg, int id, const char* text)
{
    SendMessageA(GetDlgItem(dlg, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}
}

// The program started on a folder with a password file, waiting at its login.
struct AtLogin : ::testing::Test {
    void SetUp() override
    {
        OverrideProgramDir(dir.Path());
        WriteLoginFile();
        OverrideProgramDir("");
        ASSERT_TRUE(program.Start());
        login = WaitForDialog(program, "Inloggning");
        ASSERT_NE(nullptr, login);
    }
    TempDir dir;
    ProgramRunner program{dir.Path()};
    HWND login = nullptr;
};

TEST_F(AtLogin, RefusedThenAcceptedThenClosed)
{
    SetText(login, IDC_LOGIN_NAME, "anna");
    SetText(login, IDC_LOGIN_PASSWORD, "fel");
    PostMessageA(login, WM_COMMAND, IDOK, 0);
    HWND box = WaitForDialog(program, "Kalvro");
    ASSERT_NE(nullptr, box);
    EXPECT_STREQ("Felaktigt l\xF6senord.", ProgramRunner::TextOf(GetDlgItem(box, 0xFFFF)));
    PostMessageA(box, WM_COMMAND, IDOK, 0);

    SetText(login, IDC_LOGIN_PASSWORD, "pw1");
    PostMessageA(login, WM_COMMAND, IDOK, 0);
    HWND main = program.WaitForVisibleWindow("KalvroFrame", nullptr);
    ASSERT_NE(nullptr, main);
    EXPECT_STREQ("Drelix Kalvro", ProgramRunner::TextOf(main));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}

TEST_F(AtLogin, CancelEndsTheProgramBeforeTheWindowShows)
{
    HWND main = program.WaitForWindow("KalvroFrame", nullptr, 100);
    EXPECT_TRUE(main == nullptr || !IsWindowVisible(main));
    PostMessageA(login, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}

TEST(ProgramLogin, FirstStartMakesThePasswordFile)
{
    TempDir dir;
    ProgramRunner program(dir.Path());
    ASSERT_TRUE(program.Start());
    HWND ask = WaitForDialog(program, "Kalvro"); // 49: make a password file?
    ASSERT_NE(nullptr, ask);
    PostMessageA(ask, WM_COMMAND, IDYES, 0);
    HWND change = WaitForDialog(program, "L\xF6sen");
    ASSERT_NE(nullptr, change);
    SetText(change, IDC_PW_NEW, "nytt");
    SetText(change, IDC_PW_VERIFY, "nytt");
    PostMessageA(change, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(ProgramRunner::WaitUntilGone(change));
    // Then only information boxes until the login itself; each is answered and gone before the
    // next is looked for, so no box is counted twice.
    HWND login = nullptr;
    for (int i = 0; i < 10 && !login; ++i) {
        HWND w = WaitForDialog(program, nullptr);
        ASSERT_NE(nullptr, w);
        if (ProgramRunner::TextOf(w) == "Inloggning") login = w;
        else {
            PostMessageA(w, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(ProgramRunner::WaitUntilGone(w));
        }
    }
    ASSERT_NE(nullptr, login);
    PostMessageA(login, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0u, program.WaitForExit());

    OverrideProgramDir(dir.Path());
    CString password;
    EXPECT_TRUE(PasswordFile().GetSystemPassword(password));
    EXPECT_STREQ("nytt", password);
    OverrideProgramDir("");
}
