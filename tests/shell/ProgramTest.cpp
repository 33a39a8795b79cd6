#include <gtest/gtest.h>
#include <string>
#include "tests/common/ProgramRunner.h"
#include "tests/common/TempDir.h"

namespace {
CString RegDefault(const char* key)
{
    char buf[512] = {};
    LONG size = sizeof buf;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key, buf, &size) != ERROR_SUCCESS) return "";
    return buf;
}
}

TEST(Program, StartsWithTheEmptyDocumentAndEndsCleanly)
{
    TempDir dir;
    ProgramRunner program(dir.Path());
    ASSERT_TRUE(program.Start());
    // The frame exists (hidden) while the login waits; this test needs no login.
    HWND main = program.WaitForWindow("KalvroFrame", nullptr);
    ASSERT_NE(nullptr, main);
    EXPECT_STREQ("Drelix Kalvro", ProgramRunner::TextOf(main));
    EXPECT_NE(nullptr, GetMenu(main));

    // The shell knows the data files.
    EXPECT_STREQ("Tulk.Document", RegDefault(".ZTD"));
    EXPECT_NE(-1, RegDefault("Tulk.Document\\shell\\open\\command").Find("Kalvro.exe"));

    // A close that comes while the first start's question is up waits for the question.
    HWND box = program.WaitForVisibleWindow("#32770", "Kalvro", 20000);
    ASSERT_NE(nullptr, box);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(DWORD(STILL_ACTIVE), program.WaitForExit(500));
    // Declining a new password file ends the program.
    PostMessageA(box, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(0u, program.WaitForExit());
    std::string log;
    ASSERT_TRUE(TempDir::ReadFile(dir / "debug_log.txt", log));
    EXPECT_EQ(0u, log.find("Open logfile\r\n"));
}
