// A data file opened from the shell goes to the running program, not to a second one with a login
// of its own; with no program running, the shell starts one on the file. What any local process
// may send it (a flood of requests, a path far too long) is bounded and refused without harm.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <string>
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "tests/common/DdeExecute.h"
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
    // Starts the program (on the first file when asked, which it then shows) and logs in; main:
    // its main window.
    void StartLoggedIn(bool onFirstFile, HWND& main)
    {
        ASSERT_TRUE(onFirstFile ? program.Start("\"" + PathOf(first) + "\"") : program.Start());
        ASSERT_NO_FATAL_FAILURE(LogIn(program));
        main = program.WaitForVisibleWindow("KalvroFrame", nullptr);
        ASSERT_NE(nullptr, main);
        if (onFirstFile) {
            ASSERT_TRUE(PollUntil([&] { return ShowsEdit(main, StreetOf(first)); }, 30));
        }
    }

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

// Sends an execute text to the running program as an ANSI client, as any local process can.
bool SendExecute(const std::string& command)
{
    return DdeExecute(L"Kalvro", command, 20000);
}

// The text of a message box of the program.
CString BoxText(HWND box)
{
    return ProgramRunner::TextOf(::GetDlgItem(box, 0xFFFF));
}

// Answers the program's message boxes until none has come for a while; their texts.
std::vector<CString> AnswerBoxes(ProgramRunner& program, int quietMs)
{
    std::vector<CString> texts;
    while (HWND box = WaitForDialog(program, "Kalvro", quietMs)) {
        texts.push_back(BoxText(box));
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        ProgramRunner::WaitUntilGone(box, 10000);
    }
    return texts;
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
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(folder.StartLoggedIn(true, main));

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

TEST(ShellOpenProgram, AFloodOfOpenRequestsIsBoundedAndRepeatsAreMerged)
{
    ShellOpenFolder folder;
    ProgramRunner& program = folder.program;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(folder.StartLoggedIn(false, main));

    // 40 data files that are not there, each asked for twice (once in other letters): all in one
    // request, so they are all waiting before the first is opened.
    std::string command;
    std::vector<CString> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back(MakeFileId(0x60000000u + UINT(i) * 0x100u, 'A'));
        std::string name = folder.dir.Path().str() + "MISSING\\" + ids.back().str() + ".ZTD";
        std::string lower = name;
        for (char& c : lower) c = char(tolower(static_cast<unsigned char>(c)));
        command += "[open(\"" + name + "\")][open(\"" + lower + "\")]";
    }
    ASSERT_TRUE(SendExecute(command));
    std::vector<CString> texts = AnswerBoxes(program, 3000);
    EXPECT_EQ(16u, texts.size()) << "one box for each request kept; the rest were dropped";
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_NE(-1, texts[i].Find(ids[i] + ".ZTD")) << "in the order they came: " << texts[i].c_str();

    // The queue takes requests again once it has room.
    ASSERT_TRUE(SendExecute("[open(\"" + folder.PathOf(folder.second).str() + "\")]"));
    EXPECT_TRUE(PollUntil([&] { return ShowsEdit(main, folder.StreetOf(folder.second)); }, 30));
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}

TEST(ShellOpenProgram, APathFarTooLongFromTheShellIsRefusedEachTimeItIsSent)
{
    ShellOpenFolder folder;
    ProgramRunner& program = folder.program;
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(folder.StartLoggedIn(true, main));

    const std::string path = "C:\\" + std::string(40000, 'A');
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(SendExecute("[open(\"" + path + "\")]")) << "round " << round;
        HWND box = WaitForDialog(program, "Kalvro", 20000);
        ASSERT_NE(nullptr, box) << "round " << round;
        CString text = BoxText(box);
        EXPECT_EQ(0, text.Find("S\xF6kv\xE4gen \xE4r l\xE4ngre \xE4n 259 tecken")) << text.c_str();
        EXPECT_LT(text.GetLength(), 200);
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(ProgramRunner::WaitUntilGone(box, 10000));
    }
    EXPECT_EQ(DWORD(STILL_ACTIVE), program.WaitForExit(500)) << "the program goes on";
    EXPECT_TRUE(ShowsEdit(main, folder.StreetOf(folder.first))) << "with its file";
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}

TEST(ShellOpenProgram, APathFarTooLongOnTheCommandLineEndsTheStartWithItsMessage)
{
    ShellOpenFolder folder;
    ProgramRunner& program = folder.program;
    // Near the longest command line there is.
    CString path = folder.dir.Path() + "FILES\\" + CString('A', 32000) + ".ZTD";
    ASSERT_TRUE(program.Start("\"" + path + "\""));
    HWND box = WaitForDialog(program, "Kalvro", 30000);
    ASSERT_NE(nullptr, box);
    CString text = BoxText(box);
    EXPECT_EQ(0, text.Find("S\xF6kv\xE4gen \xE4r l\xE4ngre \xE4n 259 tecken")) << text.c_str();
    EXPECT_LT(text.GetLength(), 200);
    EXPECT_EQ(nullptr, VisibleWindow("#32770", "Inloggning")) << "refused before anything else";
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}
