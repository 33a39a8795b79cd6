// The viewer's printout on a real Wine printer whose output goes to a file.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>
#include <algorithm>
#include <cmath>
#include <map>
#include "files/UserNameTable.h"
#include "eventlog/EventLogPrint.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPrinter.h"
#include "tests/logviewer/LogViewerSupport.h"
#include "tests/logviewer/ViewerWindow.h"

namespace {
struct PrinterGeometry {
    double width = 0;       // HORZRES in points
    double leftMargin = 0;  // HORZRES / 10 in points
};

PrinterGeometry Geometry()
{
    PrinterGeometry g;
    HDC dc = GetDefaultPrinterDC();
    if (!dc) return g;
    double dpi = GetDeviceCaps(dc, LOGPIXELSX);
    int w = GetDeviceCaps(dc, HORZRES);
    g.width = w * 72.0 / dpi;
    g.leftMargin = (w / 10) * 72.0 / dpi;
    DeleteDC(dc);
    return g;
}

// Checks the page numbers (the lowest line of each page, centred, 1, 2, 3...) and returns the
// other lines of each page, top first.
std::vector<std::vector<TestPrinter::Line>> CheckPageNumbers(std::vector<TestPrinter::Page> pages)
{
    std::vector<std::vector<TestPrinter::Line>> bodies;
    PrinterGeometry g = Geometry();
    for (size_t p = 0; p < pages.size(); ++p) {
        auto& page = pages[p];
        std::sort(page.begin(), page.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
        EXPECT_FALSE(page.empty()) << "page " << p + 1;
        if (page.empty()) continue;
        TestPrinter::Line number = page.back();
        page.pop_back();
        EXPECT_EQ(std::to_string(p + 1), number.text);
        if (!page.empty()) {
            // The text starts at the left margin; the number is centred between the margins.
            double origin = page.front().left - g.leftMargin;
            double centre = origin + g.width / 2;
            EXPECT_NEAR(centre, (number.left + number.right) / 2, 2.0) << "page " << p + 1;
            for (const auto& l : page) EXPECT_LT(l.y, number.y) << l.text;
        }
        bodies.push_back(page);
    }
    return bodies;
}

// The test printer's print processor; with Wine's PostScript processor the spooler refuses to
// end a job.
bool SetPrintProcessor(const wchar_t* processor)
{
    HANDLE printer = nullptr;
    std::wstring name;
    for (const char* c = TestPrinter::Name(); *c; ++c) name += wchar_t((unsigned char)*c);
    if (!OpenPrinterW(&name[0], &printer, nullptr)) return false;
    DWORD need = 0;
    GetPrinterW(printer, 2, nullptr, 0, &need);
    std::vector<BYTE> buffer(need ? need : 1);
    bool ok = GetPrinterW(printer, 2, buffer.data(), need, &need);
    if (ok) {
        auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
        info->pPrintProcessor = const_cast<LPWSTR>(processor);
        info->pSecurityDescriptor = nullptr;
        ok = SetPrinterW(printer, 2, buffer.data(), 0);
    }
    ClosePrinter(printer);
    return ok;
}

class EventLogPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (CString& name : UserNameTable) name.Empty();
        UserNameTable[0] = "Anna";
        path = dir / "0ABCDEF1.LOG";
    }

    TempDir dir;
    CString path;
    LogDefinitions defs = TestDefinitions();
};
}

TEST_F(EventLogPrint, EveryShownEntryOnceNeverSplitWithCentredPageNumbers)
{
    // Entries of one to three lines, each dated entry on a day of its own.
    std::vector<std::string> lines;
    for (int i = 0; i < 90; ++i) {
        int month = 1 + i / 28, day = 1 + i % 28;
        if (i % 7 == 6) lines.push_back(HexLine(Record{kUndated}));
        else lines.push_back(HexLine(DatedRecord(BYTE(i % 2 ? kFireAlarm : kDoorOpen), 2009, month, day, 0)));
    }
    ASSERT_TRUE(WriteLogFile(path, lines));
    TestPrinter printer(dir / "logg.ps");
    ASSERT_TRUE(printer.Ready()) << printer.Error().c_str();

    std::vector<std::vector<std::string>> shown;
    ASSERT_TRUE(ViewerWindow::Run(path, defs, [&](ViewerWindow& v) {
        // Only the fire alarms and the door entries from a date on: a filtered list is printed.
        v.SetText(1106, "090210");
        v.Click(1097);
        for (int i = 0; i < v.ItemCount(); ++i) {
            std::vector<std::string> entry;
            for (const CString& l : v.Row(i).entry->lines) entry.push_back(l.str());
            shown.push_back(entry);
        }
        v.Click(1098);
    }));
    ASSERT_GT(shown.size(), 40u);
    auto pages = printer.ExtractPages();
    ASSERT_FALSE(pages.empty()) << printer.Error().c_str();
    auto bodies = CheckPageNumbers(pages);
    ASSERT_GE(bodies.size(), 2u);

    // Where each printed line is: page and position on it.
    std::map<std::string, std::vector<std::pair<size_t, size_t>>> where;
    for (size_t p = 0; p < bodies.size(); ++p)
        for (size_t k = 0; k < bodies[p].size(); ++k) where[bodies[p][k].text].push_back({p, k});
    for (const auto& entry : shown) {
        // The date line names the entry; it is printed once, and the entry's lines follow each
        // other on the same page.
        ASSERT_EQ(3u, entry.size());
        auto at = where[entry[1]];
        ASSERT_EQ(1u, at.size()) << entry[1];
        size_t p = at[0].first, k = at[0].second;
        ASSERT_GT(k, 0u);
        ASSERT_LT(k + 1, bodies[p].size());
        EXPECT_EQ(entry[0], bodies[p][k - 1].text) << entry[1];
        EXPECT_EQ(entry[2], bodies[p][k + 1].text) << entry[1];
    }
    // Nothing else was printed: three lines for every entry shown.
    size_t printed = 0;
    for (const auto& b : bodies) printed += b.size();
    EXPECT_EQ(3 * shown.size(), printed);
    EXPECT_EQ(0u, where.count("Service"));
}

TEST_F(EventLogPrint, AnEntryTallerThanAPageRunsOnOverThePagesAndTheJobEnds)
{
    std::string text = "J\xE4ttepost";
    for (int i = 1; i <= 150; ++i) text += "\nrad " + std::to_string(i);
    defs[6] = {{22, text.c_str()}};
    ASSERT_TRUE(WriteLogFile(path, {HexLine(DatedRecord(kDoorOpen, 2009, 12, 30)), HexLine(Record{6})}));
    TestPrinter printer(dir / "lang.ps");
    ASSERT_TRUE(printer.Ready()) << printer.Error().c_str();
    ASSERT_TRUE(ViewerWindow::Run(path, defs, [&](ViewerWindow& v) { v.Click(1098); }));
    auto pages = printer.ExtractPages();
    auto bodies = CheckPageNumbers(pages);
    ASSERT_GE(bodies.size(), 3u);
    // The tall entry first (the file's last line), from the top of page 1, its lines in order.
    std::vector<std::string> all;
    for (const auto& b : bodies)
        for (const auto& l : b) all.push_back(l.text);
    ASSERT_EQ(151u + 3u, all.size());
    EXPECT_EQ("J\xE4ttepost", all[0]);
    for (int i = 1; i <= 150; ++i) EXPECT_EQ("rad " + std::to_string(i), all[size_t(i)]);
    EXPECT_EQ("D\xF6rr \xF6ppnad", all[151]);
    for (const auto& b : bodies) EXPECT_FALSE(b.empty());
}

TEST_F(EventLogPrint, WithoutADefaultPrinterTheUserIsTold)
{
    ASSERT_TRUE(WriteLogFile(path, {HexLine(DatedRecord(kDoorOpen, 2009, 12, 30))}));
    TestPrinter::NoDefault none;
    EXPECT_EQ(nullptr, GetDefaultPrinterDC());
    MessageBoxScript boxes;
    boxes.Expect(IDS_LOG_NO_PRINTER);
    ASSERT_TRUE(ViewerWindow::Run(path, defs, [&](ViewerWindow& v) { v.Click(1098); }));
    EXPECT_TRUE(boxes.Done());
}

TEST_F(EventLogPrint, ARefusedJobIsReportedToTheUser)
{
    ASSERT_TRUE(WriteLogFile(path, {HexLine(DatedRecord(kDoorOpen, 2009, 12, 30))}));
    TestPrinter printer(dir / "refused.ps");
    ASSERT_TRUE(printer.Ready()) << printer.Error().c_str();
    ASSERT_TRUE(SetPrintProcessor(L"wineps"));
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_LOG_PRINT_FAILED);
        ASSERT_TRUE(ViewerWindow::Run(path, defs, [&](ViewerWindow& v) { v.Click(1098); }));
        EXPECT_TRUE(boxes.Done());
    }
    EXPECT_TRUE(SetPrintProcessor(L"winprint"));
}
