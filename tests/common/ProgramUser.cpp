/*
 * Prepares a sample installation with one user and drives the running program's dialogs and edit
 * boxes from outside. InstallSample comes first, then the program is started through its
 * ProgramRunner, then LogIn fills in the same name and password that WriteLoginFile stored. Child
 * windows are found by enumeration: a callback gets its result variable through the LPARAM and
 * returns FALSE to stop at the first match.
 */
#include "tests/common/ProgramUser.h"
#include <gtest/gtest.h>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/PasswordFile.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "res/resource.h"
#include "tests/common/SampleSystem.h"

namespace ProgramUser {
const char* const Name = "anna";
const char* const Password = "pw1";

void WriteLoginFile()
{
    PasswordFile file;
    ASSERT_TRUE(file.SetSystemPassword("system"));
    CStringList names, passwords;
    names.AddTail(Name);
    passwords.AddTail(Password);
    ASSERT_TRUE(file.WriteUsers(names, passwords));
}

void InstallSample(const CString& programDir)
{
    ASSERT_TRUE(SampleSystem::Install(programDir));
    // The folder must be in use before the next two calls, which take no path.
    OverrideProgramDir(programDir);
    ASSERT_TRUE(BuildFormIndex());
    WriteLoginFile();
}

CString WriteDataFile(const CString& programDir, UINT id, const CDataMap& values)
{
    CString path = programDir + "FILES\\" + MakeFileId(id, 'A') + ".ZTD";
    DataFile file;
    EXPECT_TRUE(file.Save(path, SampleSystem::SystemName, "system", values, FALSE));
    return path;
}

HWND WaitForDialog(ProgramRunner& program, const char* title, int ms)
{
    // "#32770" is the Windows class of both dialogs and message boxes, so only the title tells
    // them apart.
    return program.WaitForVisibleWindow("#32770", title, ms);
}

// The texts are sent, so they are in place before OK is posted; the post returns without waiting
// for the login to be handled.
void AnswerLogin(HWND login)
{
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Name));
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_PASSWORD), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Password));
    ::PostMessageA(login, WM_COMMAND, IDOK, 0);
}

void LogIn(ProgramRunner& program)
{
    HWND login = WaitForDialog(program, "Inloggning", 30000);
    ASSERT_NE(nullptr, login);
    AnswerLogin(login);
}

namespace {
BOOL CALLBACK FindEditParent(HWND wnd, LPARAM lp)
{
    char cls[32] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "Edit") != 0) return TRUE;
    *reinterpret_cast<HWND*>(lp) = ::GetParent(wnd);
    return FALSE;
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
}

HWND PageViewOf(HWND main)
{
    HWND view = nullptr;
    ::EnumChildWindows(main, FindEditParent, reinterpret_cast<LPARAM>(&view));
    return view;
}

HWND FindPageView(HWND main)
{
    HWND view = nullptr;
    // Each try overwrites view, so it is null after a timeout and the found window otherwise.
    PollUntil([&] { return (view = PageViewOf(main)) != nullptr; });
    return view;
}

bool ShowsEdit(HWND main, const char* text)
{
    EditSearch search = {text, false};
    ::EnumChildWindows(main, FindEdit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
}
