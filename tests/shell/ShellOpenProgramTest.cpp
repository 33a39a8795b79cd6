// A data file opened from the shell goes to the running program, not to a second one with a login
// of its own; with no program running, the shell starts one on the file.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/PasswordFile.h"
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "res/resource.h"
#include "tests/common/ProgramRunner.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TempDir.h"

namespace {
template <class Done>
bool PollUntil(Done done, DWORD ms = 30000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > ms) return false;
        ::Sleep(50);
    }
    return true;
}

// A program folder with the sample system, a password file and two data files of that system.
struct ShellOpenFolder {
    ShellOpenFolder()
    {
        EXPECT_TRUE(SampleSystem::Install(dir.Path()));
        OverrideProgramDir(dir.Path());
        EXPECT_TRUE(BuildFormIndex());
        PasswordFile login;
        EXPECT_TRUE(login.SetSystemPassword("system"));
        CStringList names, passwords;
        names.AddTail("anna");
        passwords.AddTail("pw1");
        EXPECT_TRUE(login.WriteUsers(names, passwords));
        first = MakeFileId(0x5F000000u, 'A');
        second = MakeFileId(0x5F000100u, 'A');
        for (const CString& key : {first, second}) {
            CDataMap values;
            BitAddress a;
            a.Set(FALSE, 0x100, 0);
            values.GetOrCreate(a)->SetText(StreetOf(key));
            DataFile file;
            EXPECT_TRUE(file.Save(PathOf(key), SampleSystem::SystemName, "system", values, FALSE));
        }
        OverrideProgramDir("");
    }
    // Each file's street, shown on its first page.
    CString StreetOf(const CString& key) const { return key == first ? "Storgatan 1" : "Lillgatan 2"; }
    CString PathOf(const CString& key) const { return dir.Path() + "FILES\\" + key + ".ZTD"; }

    TempDir dir;
    ProgramRunner program{dir.Path()}; // lays out the program folder first
    CString first, second;
};

void LogIn(HWND login)
{
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("anna"));
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_PASSWORD), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("pw1"));
    ::PostMessageA(login, WM_COMMAND, IDOK, 0);
}

struct EditSearch {
    const char* text;
    bool found;
};

BOOL CALLBACK FindEdit(HWND wnd, LPARAM lp)
{
    auto* search = reinterpret_cast<EditSearch*>(lp);
    char cls[16] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "Edit") == 0 && ProgramRunner::TextOf(wnd) == search->text) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

// The program's page view shows an edit box with that text.
bool Shows(HWND main, const char* text)
{
    EditSearch search = {text, false};
    ::EnumChildWindows(main, FindEdit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND VisibleWindow(const char* cls, const char* title)
{
    HWND wnd = ::FindWindowA(cls, title);
    return wnd && ::IsWindowVisible(wnd) ? wnd : nullptr;
}

int CountFrames()
{
    int n = 0;
    for (HWND w = ::FindWindowExA(nullptr, nullptr, "KalvroFrame", nullptr); w;
         w = ::FindWindowExA(nullptr, w, "KalvroFrame", nullptr))
        ++n;
    return n;
}

bool ShellOpen(const CString& path, HANDLE* process)
{
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_DDEWAIT | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = path;
    info.nShow = SW_SHOWNORMAL;
    BOOL ok = ::ShellExecuteExA(&info);
    *process = info.hProcess;
    return ok != FALSE;
}
}

TEST(ShellOpenProgram, AFileOpenedFromTheShellGoesToTheRunningProgram)
{
    ShellOpenFolder folder;
    ProgramRunner& program = folder.program;
    ASSERT_TRUE(program.Start("\"" + folder.PathOf(folder.first) + "\""));
    HWND login = program.WaitForVisibleWindow("#32770", "Inloggning", 30000);
    ASSERT_NE(nullptr, login);
    LogIn(login);
    HWND main = program.WaitForVisibleWindow("KalvroFrame", nullptr);
    ASSERT_NE(nullptr, main);
    EXPECT_TRUE(PollUntil([&] { return Shows(main, folder.StreetOf(folder.first)); }));

    HANDLE started = nullptr;
    ASSERT_TRUE(ShellOpen(folder.PathOf(folder.second), &started));
    EXPECT_TRUE(PollUntil([&] { return Shows(main, folder.StreetOf(folder.second)); }))
        << "the running program shows the file";
    EXPECT_EQ(nullptr, VisibleWindow("#32770", "Inloggning")) << "no second program asks for a login";
    EXPECT_EQ(1, CountFrames());
    if (started) {
        EXPECT_NE(WAIT_TIMEOUT, ::WaitForSingleObject(started, 0)) << "nothing new was started";
        ::CloseHandle(started);
    }

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}

TEST(ShellOpenProgram, WithNoProgramRunningTheShellStartsOneOnTheFile)
{
    ShellOpenFolder folder;
    {
        // A start registers this folder's program for the file type.
        ProgramRunner& program = folder.program;
        ASSERT_TRUE(program.Start());
        HWND login = program.WaitForVisibleWindow("#32770", "Inloggning", 30000);
        ASSERT_NE(nullptr, login);
        ::PostMessageA(login, WM_COMMAND, IDCANCEL, 0);
        ASSERT_EQ(0u, program.WaitForExit());
    }
    HANDLE started = nullptr;
    ASSERT_TRUE(ShellOpen(folder.PathOf(folder.second), &started));
    HWND login = nullptr;
    ASSERT_TRUE(PollUntil([&] { return (login = VisibleWindow("#32770", "Inloggning")) != nullptr; }));
    LogIn(login);
    HWND main = nullptr;
    ASSERT_TRUE(PollUntil([&] {
        main = VisibleWindow("KalvroFrame", nullptr);
        return main && Shows(main, folder.StreetOf(folder.second));
    })) << "the new program opens the file named on its command line";
    EXPECT_EQ(1, CountFrames());
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PollUntil([] { return CountFrames() == 0; }));
    if (started) ::CloseHandle(started);
}
