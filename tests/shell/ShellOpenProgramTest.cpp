// A data file opened from the shell goes to the running program, not to a second one with a login
// of its own; with no program running, the shell starts one on the file.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "tests/common/MapItems.h"
#include "tests/common/ProgramRunner.h"
#include "tests/common/ProgramUser.h"
#include "tests/common/TempDir.h"

using namespace ProgramUser;

namespace {
// A program folder with the sample system, a password file and two data files of that system.
struct ShellOpenFolder {
    ShellOpenFolder()
    {
        InstallSample(dir.Path());
        const UINT ids[] = {0x5F000000u, 0x5F000100u};
        first = MakeFileId(ids[0], 'A');
        second = MakeFileId(ids[1], 'A');
        for (UINT id : ids) {
            CDataMap values;
            PutText(values, false, 0x100, 0, StreetOf(MakeFileId(id, 'A')));
            WriteDataFile(dir.Path(), id, values);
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
    ASSERT_NO_FATAL_FAILURE(LogIn(program));
    HWND main = program.WaitForVisibleWindow("KalvroFrame", nullptr);
    ASSERT_NE(nullptr, main);
    EXPECT_TRUE(PollUntil([&] { return ShowsEdit(main, folder.StreetOf(folder.first)); }, 30));

    HANDLE started = nullptr;
    ASSERT_TRUE(ShellOpen(folder.PathOf(folder.second), &started));
    EXPECT_TRUE(PollUntil([&] { return ShowsEdit(main, folder.StreetOf(folder.second)); }, 30))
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
        HWND login = WaitForDialog(program, "Inloggning", 30000);
        ASSERT_NE(nullptr, login);
        ::PostMessageA(login, WM_COMMAND, IDCANCEL, 0);
        ASSERT_EQ(0u, program.WaitForExit());
    }
    HANDLE started = nullptr;
    ASSERT_TRUE(ShellOpen(folder.PathOf(folder.second), &started));
    HWND login = nullptr;
    ASSERT_TRUE(PollUntil([&] { return (login = VisibleWindow("#32770", "Inloggning")) != nullptr; }, 30));
    AnswerLogin(login);
    HWND main = nullptr;
    ASSERT_TRUE(PollUntil([&] {
        main = VisibleWindow("KalvroFrame", nullptr);
        return main && ShowsEdit(main, folder.StreetOf(folder.second));
    }, 30)) << "the new program opens the file named on its command line";
    EXPECT_EQ(1, CountFrames());
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PollUntil([] { return CountFrames() == 0; }, 30));
    if (started) ::CloseHandle(started);
}
