/*
 * Exercises the file helpers against real files in a temporary folder: the program folder and its
 * override, folder checks, exclusive opening, modification times and the temp file name. Expected
 * message boxes are scripted, so a test can read their text. State that belongs to the whole
 * process, such as the override and the current folder, is checked to be as it was before.
 */
#include <gtest/gtest.h>
#include "forms/FileHelpers.h"
#include "forms/TextHelpers.h"
#include "forms/Names.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"

static CString CurrentDir()
{
    char buf[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, buf);
    return buf;
}

TEST(FileHelpers, ProgramDirEndsInBackslashAndCanBeRedirected)
{
    CString dir = GetProgramDir();
    ASSERT_FALSE(dir.IsEmpty());
    EXPECT_EQ('\\', dir[dir.GetLength() - 1]);
    TempDir tmp;
    // The folder is passed without its last backslash; GetProgramDir has to add it, or joining
    // Names::FilesDir would run two names together.
    OverrideProgramDir(tmp.Path().Left(tmp.Path().GetLength() - 1));
    EXPECT_STREQ(tmp.Path(), GetProgramDir());
    EXPECT_STREQ(tmp.Path() + "FILES\\", GetProgramDir() + Names::FilesDir);
    OverrideProgramDir("");
    EXPECT_STREQ(dir, GetProgramDir());
}

TEST(FileHelpers, DirectoryExistsLeavesTheCurrentFolder)
{
    TempDir tmp;
    CString before = CurrentDir();
    TempDir::WriteFile(tmp / "file.txt", "x", 1);
    struct { CString path; BOOL exists; } cases[] = {
        {"", FALSE},
        {tmp.Path(), TRUE},
        {tmp.Path().Left(tmp.Path().GetLength() - 1), TRUE},
        {tmp / "file.txt", FALSE},
        {tmp / "missing", FALSE},
    };
    for (auto& c : cases) EXPECT_EQ(c.exists, DirectoryExists(c.path)) << c.path.c_str();
    EXPECT_STREQ(before, CurrentDir());
}

TEST(FileHelpers, OpenFileHandleIsExclusiveAndReportsWithThePath)
{
    TempDir tmp;
    CString path = tmp / "held.bin";
    // This handle must stay open through both later attempts, since it is what makes them fail
    // with a sharing violation.
    HANDLE first = OpenFileHandle(path, CREATE_ALWAYS, TRUE);
    ASSERT_NE(INVALID_HANDLE_VALUE, first);
    {
        MessageBoxScript boxes;
        boxes.Expect(4);
        EXPECT_EQ(INVALID_HANDLE_VALUE, OpenFileHandle(path, OPEN_EXISTING, TRUE));
        auto calls = boxes.Calls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_NE(-1, calls[0].text.Find(path));
        // Position 0 means the system's explanation opens the message; the path may stand anywhere
        // in it.
        EXPECT_EQ(0, calls[0].text.Find(SystemErrorText(ERROR_SHARING_VIOLATION)));
    }
    EXPECT_EQ(INVALID_HANDLE_VALUE, OpenFileHandle(path, OPEN_EXISTING, FALSE)); // quietly
    CloseHandle(first);
}

TEST(FileHelpers, ModificationTimes)
{
    TempDir tmp;
    CString a = tmp / "a", b = tmp / "b";
    TempDir::WriteFile(a, "a", 1);
    TempDir::WriteFile(b, "b", 1);
    ASSERT_TRUE(SetFileModTime(a, 1700000000u));
    ASSERT_TRUE(SetFileModTime(b, 1700000000u));
    EXPECT_EQ(1700000000u, GetFileModTime(a));
    // Equal times count as newer: the answer is no only once b is a second later, or when either
    // file is missing.
    EXPECT_TRUE(IsFileNewer(a, b));
    ASSERT_TRUE(SetFileModTime(b, 1700000001u));
    EXPECT_FALSE(IsFileNewer(a, b));
    EXPECT_FALSE(IsFileNewer(tmp / "missing", b));
    EXPECT_FALSE(IsFileNewer(a, tmp / "missing"));
    // 0xFFFFFFFF stands for "no time", so callers must test for it before comparing times
    // themselves.
    EXPECT_EQ(0xFFFFFFFFu, GetFileModTime(tmp / "missing"));
    EXPECT_FALSE(SetFileModTime(tmp / "missing", 1u));
    EXPECT_TRUE(FileExists(a));
    EXPECT_FALSE(FileExists(tmp / "missing"));
}

TEST(FileHelpers, TempFileIsOneNamePerRun)
{
    CString t = GetTempFilePath();
    ASSERT_FALSE(t.IsEmpty());
    EXPECT_STREQ(t, GetTempFilePath());
    EXPECT_NE(-1, t.Find("ZT"));
    // Asking for the name also creates the file, so the test has to delete it.
    EXPECT_TRUE(FileExists(t));
    DeleteFileA(t);
}
