// Folders of a chosen path length, for the path limits.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include "framework/CString.h"

// A folder under base (which ends in a backslash) whose path is as long as asked, without a
// trailing backslash; made when asked to.
inline CString FolderOfLength(const CString& base, int length, bool make = true)
{
    CString folder = base + CString('D', length - base.GetLength());
    if (make) {
        EXPECT_TRUE(::CreateDirectoryA(folder, nullptr)) << folder.c_str();
    }
    return folder;
}
