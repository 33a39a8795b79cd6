// The test printer itself: a job printed on it by name and as the default printer comes back as
// text, Swedish letters included, one sheet per page.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>
#include "tests/common/TempDir.h"
#include "tests/common/TestPrinter.h"

namespace {
// Prints two pages with one line of text each and returns whether all the printing calls worked.
// Once one fails, `ok &&` skips the page calls after it, so a later success cannot hide the
// failure.
bool PrintTwoSheets(const CString& printer)
{
    HDC dc = ::CreateDCA(nullptr, printer, nullptr, nullptr);
    if (!dc) return false;
    DOCINFOA doc = {sizeof doc, "Prov"};
    bool ok = ::StartDocA(dc, &doc) > 0;
    for (const char* text : {"Första sidan ÅÄÖ", "Andra sidan"}) {
        ok = ok && ::StartPage(dc) > 0;
        ok = ok && ::TextOutA(dc, 200, 200, text, lstrlenA(text));
        ok = ok && ::EndPage(dc) > 0;
    }
    // EndDoc stands left of && so that it runs even after a failed page call; with ok first, the
    // short circuit would skip it.
    ok = ::EndDoc(dc) > 0 && ok;
    ::DeleteDC(dc);
    return ok;
}
}

TEST(TestPrinter, WritesWhatIsPrintedIntoItsFile)
{
    TempDir dir;
    TestPrinter printer("Kalvro Printing Test", dir / "out.ps");
    ASSERT_TRUE(printer.IsReady());
    ASSERT_TRUE(printer.MakeDefault());
    char name[256] = {};
    DWORD size = sizeof name;
    ASSERT_TRUE(::GetDefaultPrinterA(name, &size));
    EXPECT_STREQ("Kalvro Printing Test", name);
    char device[256] = {};
    ::GetProfileStringA("windows", "device", "", device, sizeof device);
    // The entry holds name, driver and port with commas between. 21 characters are the 20 of the
    // name and its comma, so a longer name that begins alike does not pass.
    EXPECT_EQ(0, strncmp(device, "Kalvro Printing Test,", 21)) << device;

    ASSERT_TRUE(PrintTwoSheets(printer.Name()));
    ASSERT_TRUE(printer.WaitForOutput());
    EXPECT_EQ(2, printer.SheetCount());
    std::string first = printer.Text(1), second = printer.Text(2);
    EXPECT_NE(std::string::npos, first.find("Första sidan ÅÄÖ")) << first;
    EXPECT_EQ(std::string::npos, first.find("Andra")) << first;
    EXPECT_NE(std::string::npos, second.find("Andra sidan")) << second;
}

TEST(TestPrinter, AJobToAFolderThatIsNotThereFailsAtItsEnd)
{
    TempDir dir;
    TestPrinter printer("Kalvro Printing Test", dir / "out.ps");
    ASSERT_TRUE(printer.IsReady());
    // Setting the path must still succeed: the folder, which the test does not make, is to show
    // only in the job's result.
    ASSERT_TRUE(printer.SetOutputFile(dir / "missing\\out.ps"));
    EXPECT_FALSE(PrintTwoSheets(printer.Name()));
    ASSERT_TRUE(printer.SetOutputFile(dir / "out.ps"));
}
