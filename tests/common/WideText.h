// Text of the program's code page for the wide calls (paths past the ANSI calls' limit, the
// printer's names, Wine's path conversion).
#pragma once
#include <windows.h>
#include <cwchar>
#include <string>

inline std::wstring Wide(const char* text)
{
    int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &w[0], n);
    w.resize(std::wcslen(w.c_str()));
    return w;
}
