// The real program shows the sample installation's pages in its page view: started on a data
// file of the sample system, looked at from outside, and a screenshot left beside the tests.
#include <gtest/gtest.h>
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "tests/common/MapItems.h"
#include "tests/common/ProgramRunner.h"
#include "tests/common/ProgramUser.h"
#include "tests/common/TempDir.h"
#include "tests/view/Screenshot.h"

using namespace ProgramUser;

namespace {
// A data file of the sample system under that system password: a name, and section 2 not in use.
CString WriteSampleFile(const CString& programDir)
{
    CDataMap values;
    PutText(values, false, 0x100, 0, "Exempelgatan 1");
    PutText(values, false, 0x200, 1, "0");
    return WriteDataFile(programDir, 0x5F000000u, values);
}

// A pixel of another process's window, read from the screen.
COLORREF PixelOf(HWND wnd, int x, int y)
{
    POINT p = {x, y};
    ::ClientToScreen(wnd, &p);
    HDC dc = ::GetDC(nullptr);
    COLORREF c = ::GetPixel(dc, p.x, p.y);
    ::ReleaseDC(nullptr, dc);
    return c;
}

// Waits until another process has painted that pixel as expected (a slow machine paints late);
// the checks that follow then read a finished picture.
void WaitForPixel(HWND wnd, int x, int y, COLORREF expected)
{
    PollUntil([&] { return PixelOf(wnd, x, y) == expected; });
}
}

TEST(ProgramView, ShowsTheSampleInstallationsPages)
{
    TempDir dir;
    ProgramRunner program(dir.Path());
    ASSERT_NO_FATAL_FAILURE(InstallSample(dir.Path()));
    CString file = WriteSampleFile(dir.Path());
    OverrideProgramDir("");

    ASSERT_TRUE(program.Start("\"" + file + "\""));
    LogIn(program);
    HWND main = program.WaitForVisibleWindow("KalvroFrame", nullptr);
    ASSERT_NE(nullptr, main);
    ::SetWindowPos(main, HWND_TOP, 0, 0, 800, 560, SWP_SHOWWINDOW);
    HWND view = FindPageView(main);
    ASSERT_NE(nullptr, view) << "page 0 has edit boxes in the view";

    // "Systemdata": frames the view draws itself, an etched line 8 pixels below their tops.
    ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WaitForPixel(view, 100, 16, ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_STREQ("", Screenshot::Take(Screenshot::PathFor("view-sample-system")));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), PixelOf(view, 100, 16));
    EXPECT_EQ(RGB(255, 255, 255), PixelOf(view, 100, 17));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), PixelOf(view, 100, 12)) << "above the frame";

    // "Sektioner": the check boxes the view paints itself.
    ::SendMessageA(main, WM_COMMAND, 32776, 0);
    ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The first section's check box: checked (a black mark in its middle), grey border; the second
    // not in use (white middle). Rows are 18 dialog units apart (36 pixels here).
    const int boxLeft = 140, firstTop = 44 + 5;
    WaitForPixel(view, boxLeft + 6, firstTop + 6, RGB(0, 0, 0));
    EXPECT_STREQ("", Screenshot::Take(Screenshot::PathFor("view-sample-sections")));

    EXPECT_EQ(RGB(0, 0, 0), PixelOf(view, boxLeft + 6, firstTop + 6));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), PixelOf(view, boxLeft, firstTop));
    EXPECT_EQ(RGB(255, 255, 255), PixelOf(view, boxLeft + 6, firstTop + 36 + 6));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), PixelOf(view, boxLeft + 20, firstTop + 6)) << "beside the square";

    ::PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
}
