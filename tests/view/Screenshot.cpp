#include "tests/view/Screenshot.h"
#include <windows.h>

namespace Screenshot {
CString PathFor(const char* name)
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString s(path, int(n));
    return s.Left(s.ReverseFind('\\') + 1) + name + ".png";
}

bool Take(const CString& path)
{
    ::DeleteFileA(path);
    // Wine's drive Z: is the Unix root, and Wine starts a Linux program given by its Unix path.
    CString unixPath = path.GetLength() > 2 && path[1] == ':' ? path.Mid(2) : path;
    unixPath.Replace('\\', '/');
    CString command = "/usr/bin/import -window root " + unixPath;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    CString line = command;
    if (!::CreateProcessA(nullptr, line.GetBuffer(line.GetLength() + 1), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // The process handle of a Unix program does not tell when it ends: wait for the file, for as
    // long as a slow machine may take to start the converter.
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 30000) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (::GetFileAttributesExA(path, GetFileExInfoStandard, &data) && data.nFileSizeLow > 0) {
            ::Sleep(300);
            return true;
        }
        ::Sleep(100);
    }
    return false;
}
}
