// The application's print set-up: the common dialog in its set-up form over the application's
// printer. The test takes the dialog's place.
#include <gtest/gtest.h>
#include <vector>
#include "framework/CWinApp.h"
#include "framework/PrintDlg.h"

TEST(PrintSetup, ThePrinterChosenIsKeptAndOfferedAgain)
{
    HGLOBAL mode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
    HGLOBAL names = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + 64);
    std::vector<PRINTDLGA> seen;
    // The first dialog is confirmed with a printer chosen, the second cancelled.
    SetPrintDlgHandler([&](PRINTDLGA& pd) {
        seen.push_back(pd);
        if (seen.size() > 1) return FALSE;
        pd.hDevMode = mode;
        pd.hDevNames = names;
        return TRUE;
    });
    CWinApp app("KalvroPrintSetupTest");
    app.OnFilePrintSetup();
    app.OnFilePrintSetup();
    SetPrintDlgHandler(nullptr);
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(sizeof(PRINTDLGA), seen[0].lStructSize);
    EXPECT_TRUE(seen[0].Flags & PD_PRINTSETUP);
    EXPECT_FALSE(seen[0].Flags & PD_RETURNDC) << "no device context to leak";
    EXPECT_EQ(nullptr, seen[0].hDevMode) << "the system's default printer at first";
    EXPECT_EQ(mode, seen[1].hDevMode);
    EXPECT_EQ(names, seen[1].hDevNames);
    EXPECT_EQ(mode, app.m_hDevMode) << "a cancelled dialog keeps the printer";
    EXPECT_EQ(names, app.m_hDevNames);
}
