// The real program: "Öppna..." shows the search dialog, the keys reach it through the program's
// loop (Enter searches, Esc hides), and the file chosen opens in the main window.
#include <gtest/gtest.h>
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "framework/AfxIds.h"
#include "res/resource.h"
#include "tests/common/MapItems.h"
#include "tests/common/ProgramRunner.h"
#include "tests/common/ProgramUser.h"
#include "tests/common/TempDir.h"

using namespace ProgramUser;

namespace {
// A data file of the sample system whose index line holds a customer's name.
CString WriteSampleFile(const CString& programDir, UINT id, const char* customer)
{
    CDataMap values;
    PutItem(values, true, 100, 5, 2, customer);
    return WriteDataFile(programDir, id, values);
}

void PostKey(HWND wnd, UINT key)
{
    ::PostMessageA(wnd, WM_KEYDOWN, key, 1);
    ::PostMessageA(wnd, WM_KEYUP, key, 0xC0000001);
}

int ListCount(HWND dlg)
{
    return int(::SendMessageA(::GetDlgItem(dlg, IDC_SEEK_LIST), LB_GETCOUNT, 0, 0));
}
}

TEST(ProgramSearch, OpenShowsTheSearchDialogWhoseFileOpensInTheMainWindow)
{
    TempDir dir;
    ProgramRunner program(dir.Path());
    ASSERT_NO_FATAL_FAILURE(InstallSample(dir.Path()));
    WriteSampleFile(dir.Path(), 0x5F000000u, "Kalle Anka");
    WriteSampleFile(dir.Path(), 0x5F000100u, "\xC5sa \xD6" "berg");
    OverrideProgramDir("");

    ASSERT_TRUE(program.Start());
    ASSERT_NO_FATAL_FAILURE(LogIn(program));
    HWND main = program.WaitForVisibleWindow("KalvroFrame", nullptr);
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(nullptr, WaitForDialog(program, "S\xF6k", 200)) << "made hidden";

    // "Arkiv / Öppna..." as the menu sends it.
    ::PostMessageA(main, WM_COMMAND, ID_FILE_OPEN, 0);
    HWND dlg = WaitForDialog(program, "S\xF6k");
    ASSERT_NE(nullptr, dlg);

    // Enter in the words' field presses "Sök", the default button.
    HWND combo = ::GetDlgItem(dlg, IDC_SEEK_WORDS);
    HWND edit = ::FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, edit);
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("\xF6" "berg"));
    PostKey(edit, VK_RETURN);
    ASSERT_TRUE(PollUntil([&] { return ListCount(dlg) == 1; }));
    // (Wine does not carry a list line's text to another process whole; its length it does.)
    EXPECT_EQ(9, int(::SendMessageA(::GetDlgItem(dlg, IDC_SEEK_LIST), LB_GETTEXTLEN, 0, 0)));

    // The line chosen, then "Öppna fil": the file's pages show in the main window.
    HWND list = ::GetDlgItem(dlg, IDC_SEEK_LIST);
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEEK_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    HWND open = ::GetDlgItem(dlg, IDC_SEEK_OPEN);
    ASSERT_TRUE(PollUntil([&] { return ::IsWindowEnabled(open) != FALSE; }));
    ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_SEEK_OPEN, BN_CLICKED), reinterpret_cast<LPARAM>(open));
    EXPECT_TRUE(PollUntil([&] { return PageViewOf(main) != nullptr; })) << "the sample's first page has edit boxes";
    EXPECT_TRUE(::IsWindowVisible(dlg));

    // Esc hides the dialog; the program ends normally with it.
    PostKey(::GetDlgItem(dlg, IDC_SEEK_LIST), VK_ESCAPE);
    EXPECT_TRUE(ProgramRunner::WaitUntilGone(dlg, 20000));
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}
