// Runs the real program from a test: a program folder of the test's own with the exe copied into
// it, started as a process; its windows are found and driven with messages from outside.
#pragma once
#include "framework/CString.h"
#include "framework/CHandle.h"
#include <string>

class ProgramRunner {
public:
    // programDir ends in a backslash; the exe and the program's folders are put there.
    explicit ProgramRunner(const CString& programDir);
    // The same for a folder the program's code page cannot spell (Cyrillic letters): Dir() is
    // then the folder as the code page spells it, with "?" for those letters.
    explicit ProgramRunner(const std::wstring& programDir);
    ~ProgramRunner();

    bool Start(const CString& arguments = "");
    // A top-level window of the program by class and title (either may be null), or null after ms.
    // The waits return as soon as they can; their limits are for a slow machine's worst.
    HWND WaitForWindow(const char* cls, const char* title, int ms = 30000);
    // The same, for a window that is visible: the frame exists hidden while the login waits.
    HWND WaitForVisibleWindow(const char* cls, const char* title, int ms = 30000);
    // TRUE once the window is hidden or destroyed, FALSE when it is still shown after ms.
    static bool WaitUntilGone(HWND wnd, int ms = 30000);
    // The exit code, or STILL_ACTIVE when it did not end within ms.
    DWORD WaitForExit(int ms = 30000);
    DWORD ProcessId() const { return pid_; }
    const CString& Dir() const { return dir_; }

    // The text of a window of another process.
    static CString TextOf(HWND wnd);
    // The program's folders below programDir (FILES, FORMS, INDEX, ...), as an installation has them.
    static void MakeFolders(const CString& programDir);
    // The built program next to the test programs.
    static CString BuiltExe();

private:
    HWND Wait(const char* cls, const char* title, bool visibleOnly, int ms);

    CString dir_;
    std::wstring wideDir_;
    CHandle process_;
    DWORD pid_ = 0;
};
