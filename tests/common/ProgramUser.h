// What the tests of the real program do as its user from outside: the password file with one
// user, the login answered as that user, the data file it opens, and waits on the other process
// that run for a time and return as soon as what they wait for holds.
#pragma once
#include <windows.h>
#include <chrono>
#include <thread>
#include "forms/CDataMap.h"
#include "framework/CString.h"
#include "tests/common/ProgramRunner.h"

namespace ProgramUser {
extern const char* const Name;      // "anna"
extern const char* const Password;  // "pw1"

// The password file of the program folder in use: the system password "system" and the user.
void WriteLoginFile();
// A program folder (laid out by a ProgramRunner) with the sample system, its form index and the
// password file. It stays the folder in use, for the data files a test writes, until
// OverrideProgramDir("").
void InstallSample(const CString& programDir);

// A data file of the sample system under "system" in FILES\ of the program folder; its path.
CString WriteDataFile(const CString& programDir, UINT id, const CDataMap& values);

// A visible dialog or message box of the program with that title (any title when null).
HWND WaitForDialog(ProgramRunner& program, const char* title, int ms = 20000);
// The user's name and password typed into the login dialog, and OK.
void AnswerLogin(HWND login);
// The login dialog waited for and answered.
void LogIn(ProgramRunner& program);

// Polls until done() holds or the seconds have passed: the other process works at its own pace.
template <class Done>
bool PollUntil(Done done, double seconds = 20)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The page view under the main window (the parent of the form's edit boxes) now, or null.
HWND PageViewOf(HWND main);
// The same, waited for up to 20 s.
HWND FindPageView(HWND main);
// TRUE when an edit box under the main window shows that text.
bool ShowsEdit(HWND main, const char* text);
}
