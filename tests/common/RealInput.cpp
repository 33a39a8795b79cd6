#include "tests/common/RealInput.h"
#include "tests/common/TempDir.h"
#include <chrono>
#include <cstdlib>
#include <string>

namespace {
CString UnixPathOf(const CString& windowsPath)
{
    using ToUnix = char* (*)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return CString();
    int n = ::MultiByteToWideChar(CP_ACP, 0, windowsPath, -1, nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, windowsPath, -1, &wide[0], n);
    char* unix = toUnix(wide.c_str());
    if (!unix) return CString();
    CString path = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return path;
}

HWND gReached = nullptr;

LRESULT CALLBACK RecordMouse(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION && (wp == WM_MOUSEMOVE || wp == WM_NCMOUSEMOVE))
        gReached = reinterpret_cast<MOUSEHOOKSTRUCT*>(lp)->hwnd;
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

int LeftPresses(const CString& steps)
{
    int n = 0;
    for (const char* word : {"click 1", "mousedown 1"})
        for (int at = steps.Find(word); at >= 0; at = steps.Find(word, at + 1)) ++n;
    return n;
}
}

namespace RealInput {
bool Run(const CString& steps, const std::function<void()>& pump, CString* error)
{
    TempDir dir;
    const CString done = dir / "done", log = dir / "log";
    const CString unixDone = UnixPathOf(done), unixLog = UnixPathOf(log);
    if (unixDone.IsEmpty() || unixLog.IsEmpty()) {
        *error = "no Unix path for " + done;
        return false;
    }
    // Each press turns the button's toggle bit once this thread has handled it.
    const bool toggled = ((::GetKeyState(VK_LBUTTON) & 1) != 0) != (LeftPresses(steps) % 2 == 1);
    // Wine starts a Linux program given by its Unix path but cannot wait for it: the shell leaves
    // a file behind when xdotool has finished.
    CString command;
    command.Format("/bin/sh -c \"xdotool %s >'%s' 2>&1; echo $? >'%s.part'; mv '%s.part' '%s'\"", steps.c_str(),
                   unixLog.c_str(), unixDone.c_str(), unixDone.c_str(), unixDone.c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string line(command.c_str());
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        *error = "cannot start: " + command;
        return false;
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // The limit is for a slow machine's worst; the waits end as soon as what they wait for holds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string status;
    while (!TempDir::ReadFile(done, status)) {
        if (std::chrono::steady_clock::now() >= end) {
            *error = "xdotool did not finish: " + steps;
            return false;
        }
        pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    if (std::atoi(status.c_str()) != 0) {
        std::string said;
        TempDir::ReadFile(log, said);
        *error = "xdotool " + steps + ": " + CString(said.c_str());
        return false;
    }
    // The events are on their way to the program: done once this thread has handled the
    // presses and the last release.
    for (;;) {
        pump();
        const SHORT state = ::GetKeyState(VK_LBUTTON);
        if (((state & 1) != 0) == toggled && !(state & 0x8000)) return true;
        if (std::chrono::steady_clock::now() >= end) {
            *error = "the program did not get the pointer's presses: " + steps;
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

HWND WindowReachedAt(POINT screen, const std::function<void()>& pump, CString* error)
{
    // Beside the point first, and once the program has seen the pointer there, onto it: a
    // pointer already at the point would not move, and Wine merges moves it has not yet read.
    const POINT beside = {screen.x + 1, screen.y};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto seen = [](POINT at) {
        POINT now = {};
        return ::GetCursorPos(&now) && now.x == at.x && now.y == at.y;
    };
    CString steps;
    steps.Format("mousemove --sync %ld %ld", beside.x, beside.y);
    if (!Run(steps, pump, error)) return nullptr;
    while (!seen(beside)) {
        if (std::chrono::steady_clock::now() >= end) {
            *error = "the program did not see the pointer move: " + steps;
            return nullptr;
        }
        pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    gReached = nullptr;
    HHOOK hook = ::SetWindowsHookExA(WH_MOUSE, RecordMouse, nullptr, ::GetCurrentThreadId());
    steps.Format("mousemove --sync %ld %ld", screen.x, screen.y);
    bool moved = Run(steps, pump, error);
    while (moved && !gReached && std::chrono::steady_clock::now() < end) {
        pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    ::UnhookWindowsHookEx(hook);
    if (moved && !gReached) *error = "no window of the thread got the pointer: " + steps;
    return gReached;
}

CString ClickAt(POINT screen)
{
    CString s;
    s.Format("mousemove --sync %ld %ld click 1", screen.x, screen.y);
    return s;
}

CString DragFromTo(POINT from, POINT to)
{
    // Through a point on the way: a drag starts only once the pointer has left the press.
    CString s;
    s.Format("mousemove --sync %ld %ld mousedown 1 mousemove --sync %ld %ld mousemove --sync %ld %ld mouseup 1",
             from.x, from.y, (from.x + to.x) / 2, (from.y + to.y) / 2, to.x, to.y);
    return s;
}
}
