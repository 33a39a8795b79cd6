// The process's current folder set for a while, and put back however the test ends (a folder
// that is current cannot be removed).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include "framework/CString.h"

class CurrentFolder {
public:
    explicit CurrentFolder(const CString& folder)
    {
        char old[MAX_PATH];
        DWORD n = ::GetCurrentDirectoryA(MAX_PATH, old);
        old_ = CString(old, int(n));
        EXPECT_TRUE(::SetCurrentDirectoryA(folder)) << folder.c_str();
    }
    ~CurrentFolder() { ::SetCurrentDirectoryA(old_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    CString old_;
};
