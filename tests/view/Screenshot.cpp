/*
 * Names a picture after the test program's own folder and has a Linux command write the display to
 * it, through a path converted from the Windows one.
 */
#include "tests/view/Screenshot.h"
#include "tests/common/ShellCommand.h"
#include <windows.h>

namespace Screenshot {
CString PathFor(const char* name)
{
    char path[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString s(path, int(n));
    // The + 1 keeps the backslash: C:\\t\\a.exe and x give C:\\t\\x.png.
    return s.Left(s.ReverseFind('\\') + 1) + name + ".png";
}

CString Take(const CString& path)
{
    ::DeleteFileA(path);
    const CString unixPath = UnixPathOf(path);
    if (unixPath.IsEmpty()) return "no Linux path for " + path;
    // As long as a slow machine may take to start the converter.
    CString error;
    if (RunShellCommand("/usr/bin/import -window root '" + unixPath + "'", [] { ::Sleep(50); }, 30, &error) != 0)
        return error.IsEmpty() ? CString("import failed") : error;
    return "";
}
}
