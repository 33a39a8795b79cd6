/*
 * Lays out a program folder, starts the copied exe there and watches it through its process handle
 * and windows. Which constructor ran decides how Start works: a set wideDir_ selects the
 * wide-character calls, otherwise dir_ is used. The process id stored by Start is what the window
 * searches filter on, so Start has to come before any wait. The searches poll, and end early when
 * the process has ended.
 */
#include "tests/common/ProgramRunner.h"
#include "tests/common/WideText.h"
#include <chrono>
#include <thread>

CString ProgramRunner::BuiltExe()
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString s(path, int(n));
    s = s.Left(s.ReverseFind('\\')); // the tests folder
    s = s.Left(s.ReverseFind('\\') + 1); // the build folder
    return s + "Kalvro.exe";
}

void ProgramRunner::MakeFolders(const CString& programDir)
{
    for (const char* sub : {"FILES", "FORMS", "INDEX", "LOG", "PICTURES", "HELP", "Convert"})
        ::CreateDirectoryA(programDir + sub, nullptr);
}

ProgramRunner::ProgramRunner(const CString& programDir) : dir_(programDir)
{
    MakeFolders(dir_);
    ::CopyFileA(BuiltExe(), dir_ + "Kalvro.exe", FALSE);
}

ProgramRunner::ProgramRunner(const std::wstring& programDir) : wideDir_(programDir)
{
    char spelt[MAX_PATH * 2] = {};
    ::WideCharToMultiByte(CP_ACP, 0, programDir.c_str(), -1, spelt, sizeof spelt, "?", nullptr);
    // This spelling may hold "?" and name no real folder, so the folders, the copy and Start work
    // from wideDir_.
    dir_ = spelt;
    for (const wchar_t* sub : {L"FILES", L"FORMS", L"INDEX", L"LOG", L"PICTURES", L"HELP", L"Convert"})
        ::CreateDirectoryW((wideDir_ + sub).c_str(), nullptr);
    ::CopyFileW(Wide(BuiltExe()).c_str(), (wideDir_ + L"Kalvro.exe").c_str(), FALSE);
}

ProgramRunner::~ProgramRunner()
{
    // A program still running is ended, and its end waited for, because Windows does not let the
    // folder's exe be deleted while it runs.
    if (process_.IsValid() && WaitForExit(0) == STILL_ACTIVE) {
        ::TerminateProcess(process_.Get(), 99);
        ::WaitForSingleObject(process_.Get(), 5000);
    }
}

bool ProgramRunner::Start(const CString& arguments)
{
    PROCESS_INFORMATION pi = {};
    if (!wideDir_.empty()) {
        std::wstring cmd = L"\"" + wideDir_ + L"Kalvro.exe\"";
        if (!arguments.IsEmpty()) cmd += L" " + Wide(arguments);
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant.
        if (!::CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, wideDir_.c_str(), &si, &pi))
            return false;
        ::CloseHandle(pi.hThread);
        process_.Reset(pi.hProcess);
        pid_ = pi.dwProcessId;
        return true;
    }
    CString cmd = "\"" + dir_ + "Kalvro.exe\"";
    if (!arguments.IsEmpty()) cmd += " " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    CString mutableCmd = cmd;
    if (!::CreateProcessA(nullptr, mutableCmd.GetBuffer(cmd.GetLength() + 1), nullptr, nullptr, FALSE, 0, nullptr,
                          dir_, &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    process_.Reset(pi.hProcess);
    pid_ = pi.dwProcessId;
    return true;
}

namespace {
struct Search {
    DWORD pid;
    const char* cls;
    const char* title;
    bool visibleOnly;
    HWND found;
};

// TRUE goes on to the next window, FALSE ends the enumeration. The process id is compared first,
// so that TextOf sends messages to windows of this program only.
BOOL CALLBACK Visit(HWND wnd, LPARAM lp)
{
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    if (pid != s->pid) return TRUE;
    char cls[64] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    if (s->cls && lstrcmpA(cls, s->cls) != 0) return TRUE;
    if (s->title && ProgramRunner::TextOf(wnd) != s->title) return TRUE;
    if (s->visibleOnly && !::IsWindowVisible(wnd)) return TRUE;
    s->found = wnd;
    return FALSE;
}
}

HWND ProgramRunner::WaitForWindow(const char* cls, const char* title, int ms)
{
    return Wait(cls, title, false, ms);
}

HWND ProgramRunner::WaitForVisibleWindow(const char* cls, const char* title, int ms)
{
    return Wait(cls, title, true, ms);
}

HWND ProgramRunner::Wait(const char* cls, const char* title, bool visibleOnly, int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The search runs at least once, even with ms 0.
    do {
        Search s{pid_, cls, title, visibleOnly, nullptr};
        ::EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end && WaitForExit(0) == STILL_ACTIVE);
    return nullptr;
}

bool ProgramRunner::WaitUntilGone(HWND wnd, int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (::IsWindow(wnd) && ::IsWindowVisible(wnd)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

DWORD ProgramRunner::WaitForExit(int ms)
{
    // Without a started process the result is not STILL_ACTIVE, so Wait gives up after its first
    // round.
    if (!process_.IsValid()) return DWORD(-1);
    ::WaitForSingleObject(process_.Get(), DWORD(ms));
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(process_.Get(), &code);
    return code;
}

CString ProgramRunner::TextOf(HWND wnd)
{
    // WM_GETTEXT is sent because GetWindowText cannot read a control in another process. A hung
    // window costs at most 3 seconds; n then stays 0 and the text is empty.
    char buf[1024] = {};
    DWORD_PTR n = 0;
    ::SendMessageTimeoutA(wnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 3000, &n);
    return CString(buf, int(n));
}
