#include <gtest/gtest.h>
#include "tests/common/ProgramRunner.h"
#include "tests/common/ProgramUser.h"
#include "tests/common/TempDir.h"
#include "tests/common/WideText.h"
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

namespace {
// A folder and everything in it, by the wide calls: the narrow ones cannot name it.
void RemoveWideTree(const std::wstring& dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveWideTree(dir + name + L"\\");
            else DeleteFileW((dir + name).c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}
}

// Installed in a folder whose name Windows-1252 cannot spell, the program would find none of its
// files (its password file among them): it says why and where, and ends.
TEST(ProgramFolder, AFolderWhoseNameTheProgramCannotSpellIsToldAndTheProgramEnds)
{
    TempDir dir;
    const std::wstring folder = Wide(dir.Path()) + L"\x041F\x0440\x043E\x0433\x0440\x0430\x043C\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    {
        // An intact password file, which the program must not call missing.
        OverrideProgramDir(dir.Path());
        WriteLoginFile();
        OverrideProgramDir("");
        ASSERT_TRUE(CopyFileW(Wide(dir / "LOGIN.KEY").c_str(), (folder + L"LOGIN.KEY").c_str(), FALSE));
        ProgramRunner program(folder);
        ASSERT_TRUE(program.Start());
        HWND box = WaitForDialog(program, "Kalvro");
        ASSERT_NE(nullptr, box);
        const CString text = ProgramRunner::TextOf(GetDlgItem(box, 0xFFFF));
        EXPECT_EQ(0, text.Find("Programmet kan inte k\xF6ras fr\xE5n en katalog")) << text.c_str();
        EXPECT_NE(-1, text.Find("katalog: " + dir.Path() + "???????\\")) << text.c_str();
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_NE(DWORD(STILL_ACTIVE), program.WaitForExit());
        EXPECT_EQ(nullptr, program.WaitForWindow("#32770", nullptr, 0)) << "no login, no other box";
    }
    RemoveWideTree(folder);
}
