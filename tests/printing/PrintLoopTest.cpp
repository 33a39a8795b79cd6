// The framework's print loop with views of the test's own: a sheet for every page number of the
// range, in order, and a job ends even when a view never moves the page number on.
#include <gtest/gtest.h>
#include "framework/CPrintInfo.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPrinter.h"

namespace {
class SheetView : public CView {
public:
    // stall: every sheet puts the page number back by one, as a view that printed nothing would.
    SheetView(UINT pages, bool stall) : pages_(pages), stall_(stall) {}
    void Print() { OnFilePrint(); }
    std::vector<UINT> printed;
    int begun = 0, ended = 0;

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->SetMaxPage(pages_);
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++begun; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        printed.push_back(info->m_nCurPage);
        CString text;
        text.Format("Blad %u", info->m_nCurPage);
        dc->TextOut(300, 300, text);
        if (stall_) info->m_nCurPage -= 1;
    }

private:
    UINT pages_;
    bool stall_;
};
}

TEST(PrintLoop, ASheetForEveryPageNumberAndEveryJobEnds)
{
    TempDir dir;
    CWinApp app("KalvroPrintLoopTest");
    {
        TestPrinter printer(dir / "loop.ps");
        ASSERT_TRUE(printer.Ready()) << printer.Error();
        SheetView pages(3, false);
        pages.Print();
        EXPECT_EQ((std::vector<UINT>{1, 2, 3}), pages.printed);
        EXPECT_EQ(1, pages.begun);
        EXPECT_EQ(1, pages.ended);
        std::vector<TestPrinter::Page> sheets = printer.ExtractPages(30);
        ASSERT_EQ(3u, sheets.size()) << printer.Error();
        for (size_t s = 0; s < sheets.size(); ++s) {
            std::string text;
            for (const TestPrinter::Line& line : sheets[s]) text += line.text;
            EXPECT_NE(std::string::npos, text.find("Blad " + std::to_string(s + 1))) << text;
        }
    }
    TestPrinter printer(dir / "stuck.ps");
    ASSERT_TRUE(printer.Ready()) << printer.Error();
    SheetView stuck(5, true);
    stuck.Print();
    // One sheet that moves nothing on is allowed; a second ends the job, which is still printed.
    EXPECT_EQ((std::vector<UINT>{1, 1}), stuck.printed);
    EXPECT_EQ(1, stuck.ended);
    EXPECT_EQ(2u, printer.ExtractPages(30).size()) << printer.Error();
}
