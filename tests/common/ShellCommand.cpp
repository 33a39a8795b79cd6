/*
 * Runs a Linux command from a Windows program under Wine and gets its exit status back through a
 * file. RunShellCommand() makes a temporary folder, has the shell write the status there, and
 * looks for the file until it appears or the time is up. UnixPathOf() gives the file's name as the
 * shell knows it.
 */
#include "tests/common/ShellCommand.h"
#include "tests/common/WideText.h"
#include <windows.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include "tests/common/TempDir.h"

CString UnixPathOf(const CString& windowsPath)
{
    using ToUnix = char* (*)(LPCWSTR);
    // Wine's kernel32 exports this function and that of Windows does not, so outside Wine the
    // lookup gives null and the path is empty.
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return CString();
    char* unix = toUnix(Wide(windowsPath).c_str());
    if (!unix) return CString();
    CString path = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return path;
}

int RunShellCommand(const CString& command, const std::function<void()>& whileWaiting, double seconds,
                    CString* error)
{
    TempDir dir;
    const CString done = dir / "done";
    const CString unixDone = UnixPathOf(done);
    if (unixDone.IsEmpty()) {
        *error = "no Unix path for " + done;
        return -1;
    }
    // The status goes to the file in one move, so a file that is there is whole.
    CString line;
    // No outer shell sees this line, so $? is expanded only after the command has run: `false`
    // leaves 1 in the file.
    line.Format("/bin/sh -c \"%s; echo $? >'%s.part'; mv '%s.part' '%s'\"", command.c_str(), unixDone.c_str(),
                unixDone.c_str(), unixDone.c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string text(line.c_str());
    if (!::CreateProcessA(nullptr, &text[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        *error = "cannot start: " + line;
        return -1;
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string status;
    while (!TempDir::ReadFile(done, status)) {
        if (std::chrono::steady_clock::now() >= end) {
            *error = "did not finish: " + command;
            return -1;
        }
        whileWaiting();
    }
    return std::atoi(status.c_str());
}
