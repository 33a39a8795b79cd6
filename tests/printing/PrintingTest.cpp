// Printing the form pages on a real (file) printer: every way of asking for it, the page choice,
// what reaches the paper and on which sheet, and a printer that is missing or refuses the job.
#include <gtest/gtest.h>
#include <sstream>
#include "tests/printing/PrintFixture.h"
#include <commdlg.h>
#include "forms/ControlKind.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/TextHelpers.h"
#include "framework/AfxIds.h"
#include "res/resource.h"
#include "shell/TulkTreeView.h"
#include "tests/common/DebugLogCapture.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TemplateWriter.h"

namespace {
std::vector<std::string> Words(const CString& text)
{
    std::istringstream in(text.c_str());
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A printer choice as the print set-up leaves it: driver, device and port names.
HGLOBAL DevNames(const CString& device)
{
    const CString driver = "winspool", port = "";
    const size_t size = sizeof(DEVNAMES) + driver.GetLength() + device.GetLength() + port.GetLength() + 3;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* names = static_cast<DEVNAMES*>(::GlobalLock(h));
    char* base = reinterpret_cast<char*>(names);
    names->wDriverOffset = sizeof(DEVNAMES);
    names->wDeviceOffset = WORD(names->wDriverOffset + driver.GetLength() + 1);
    names->wOutputOffset = WORD(names->wDeviceOffset + device.GetLength() + 1);
    lstrcpyA(base + names->wDriverOffset, driver);
    lstrcpyA(base + names->wDeviceOffset, device);
    lstrcpyA(base + names->wOutputOffset, port);
    ::GlobalUnlock(h);
    return h;
}

// The lines "Printing page N:" of the debug log, their page numbers in order.
std::vector<int> PrintedPages(const std::string& log)
{
    std::vector<int> pages;
    const std::string head = "Printing page ";
    for (size_t at = log.find(head); at != std::string::npos; at = log.find(head, at + 1))
        pages.push_back(atoi(log.c_str() + at + head.size()));
    return pages;
}
}

class Printing : public PrintFixture {
protected:
    // Sends the print command the way a user gives it.
    enum Way { Menu, Toolbar, CtrlP };
    void Ask(Way way)
    {
        switch (way) {
        case Menu:
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
            break;
        case Toolbar: {
            HWND bar = frame->GetToolBar().m_hWnd;
            RECT r = {};
            // New, open, save, a separator, then print.
            ASSERT_TRUE(::SendMessageA(bar, TB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r)));
            LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::SendMessageA(bar, WM_LBUTTONUP, 0, at);
            break;
        }
        case CtrlP: {
            MSG msg = {view->m_hWnd, WM_KEYDOWN, 'P', 0, 0, {0, 0}};
            BYTE keys[256] = {};
            ::GetKeyboardState(keys);
            keys[VK_CONTROL] = 0x80;
            ::SetKeyboardState(keys);
            EXPECT_TRUE(app->PreTranslateMessage(&msg));
            keys[VK_CONTROL] = 0;
            ::SetKeyboardState(keys);
            break;
        }
        }
        Pump();
    }

    // Makes the template w wrote (FORMS\<name>.FRM) the document's form and prints all its pages
    // through the menu; printed: the pages the debug log names, in order.
    void PrintAllPagesOf(TemplateWriter& w, const CString& name, std::vector<int>& printed)
    {
        ASSERT_TRUE(w.EndBody().EventsTotal(0).Save(dir / "FORMS\\" + name + ".FRM"));
        ASSERT_TRUE(doc->LoadForm(name, TRUE, name + ".FRM", FALSE));
        Pump();
        DebugLogCapture log;
        DialogScript script;
        ChoosePages(script, true);
        Ask(Menu);
        ASSERT_TRUE(WaitForSheets());
        printed = PrintedPages(log.Lines());
    }

    // Every word of every item the pages print is on the paper; buttons and pictures are not.
    void ExpectEveryItemOnPaper(const std::string& paper, const std::vector<int>& pages)
    {
        auto items = PageItems();
        for (int p : pages)
            for (const PrintedItem& item : items.at(p)) {
                if (item.kind > KindListbox) continue;
                for (const std::string& w : Words(item.text))
                    EXPECT_NE(std::string::npos, paper.find(w)) << "page " << p << " kind " << item.kind << ": " << w;
            }
    }
};

TEST_F(Printing, AllPagesAndTheCurrentPageThroughTheMenuTheToolbarAndCtrlP)
{
    Open(SaveSampleFile());
    for (Way way : {Menu, Toolbar, CtrlP})
        for (bool all : {true, false}) {
            SCOPED_TRACE(testing::Message() << "way " << way << (all ? ", all pages" : ", current page"));
            frame->GetTreeView()->SelectPage(all ? 0 : 1);
            Pump();
            ClearOutput();
            DebugLogCapture log;
            DialogScript script;
            ChoosePages(script, all);
            Ask(way);
            EXPECT_TRUE(script.Done());
            ASSERT_TRUE(WaitForSheets());
            const std::vector<int> pages = all ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{1};
            std::vector<std::string> sheets = Sheets();
            ASSERT_GE(sheets.size(), 1u);
            std::string paper;
            for (const std::string& sheet : sheets) paper += sheet;
            ExpectEveryItemOnPaper(paper, pages);
            // Pages in order, each once.
            EXPECT_EQ(pages, PrintedPages(log.Lines()));
            if (!all) {
                EXPECT_EQ(1u, sheets.size());
            }
            EXPECT_NE(std::string::npos, sheets[0].find("Filinformation"));
            for (size_t s = 1; s < sheets.size(); ++s) EXPECT_EQ(std::string::npos, sheets[s].find("Filinformation"));
        }
}

TEST_F(Printing, TheCurrentPageOnly)
{
    Open(SaveSampleFile());
    frame->GetTreeView()->SelectPage(2);
    Pump();
    ASSERT_EQ(2, doc->GetCurrentPage());
    DebugLogCapture log;
    DialogScript script;
    script.Then(IDD_PAGES, [](CDialog& dlg) {
        // "Aktuell sida" is the choice offered.
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dlg.m_hWnd, IDC_PAGES_CURRENT));
        EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(dlg.m_hWnd, IDC_PAGES_ALL));
        DialogScript::Confirm(dlg);
    });
    Ask(Menu);
    ASSERT_TRUE(WaitForSheets());
    std::vector<std::string> sheets = Sheets();
    ASSERT_EQ(1u, sheets.size());
    ExpectEveryItemOnPaper(sheets[0], {2});
    std::string lines = log.Lines();
    EXPECT_EQ(std::vector<int>{2}, PrintedPages(lines));
    CSize size = doc->GetPageSize(2);
    std::ostringstream expected;
    expected << "Printing page 2:\n\tsize: " << size.cx << ", " << size.cy << "\n";
    EXPECT_NE(std::string::npos, lines.find(expected.str())) << lines;
}

TEST_F(Printing, TheFirstSheetCarriesTheFilesFacts)
{
    CString path = SaveSampleFile();
    Open(path);
    DialogScript script;
    ChoosePages(script, true);
    Ask(Menu);
    ASSERT_TRUE(WaitForSheets());
    std::vector<std::string> sheets = Sheets();
    ASSERT_FALSE(sheets.empty());
    std::string first = Squeeze(sheets[0]);
    CString changed = FormatDate(GetFileModTime(path));
    for (CString line : {CString("Filinformation"), CString("Produkt: ") + doc->GetForm()->GetSystemName(),
                         CString("Skapad :") + FormatDate(0x5F000000u), CString("Dator: A"),
                         CString("\xC4ndrad: ") + changed})
        EXPECT_NE(std::string::npos, first.find(Squeeze(line.c_str()))) << line << "\n" << first;
}

TEST_F(Printing, APageLargerThanASheetGetsASheetOfItsOwnAndTheJobEnds)
{
    // A page far larger than any sheet, first, then a small one.
    TemplateWriter w("STOR", "Stor");
    w.Page("Stor");
    w.Text("Stora sidans rubrik", {4, 4, 120, 10});
    w.Frame("Stora ramen", {4, 20, 4000, 6000});
    w.EndPage();
    w.Page("Liten");
    w.Text("Lilla sidans rubrik", {4, 4, 120, 10});
    w.EndPage();
    std::vector<int> printed;
    ASSERT_NO_FATAL_FAILURE(PrintAllPagesOf(w, "STOR", printed));
    // The box alone, the large page cut off at the sheet's edge, then the small page.
    std::vector<std::string> sheets = Sheets();
    ASSERT_EQ(3u, sheets.size());
    const std::string &first = sheets[0], &second = sheets[1], &third = sheets[2];
    EXPECT_NE(std::string::npos, first.find("Filinformation"));
    EXPECT_EQ(std::string::npos, first.find("Stora"));
    EXPECT_NE(std::string::npos, Squeeze(second).find("Stora sidans rubrik")) << second;
    EXPECT_EQ(std::string::npos, second.find("Lilla"));
    EXPECT_NE(std::string::npos, Squeeze(third).find("Lilla sidans rubrik")) << third;
    EXPECT_EQ((std::vector<int>{0, 1}), printed);
}

TEST_F(Printing, APageTooTallIsCutAtTheBottomAndSharesOnlyItsRow)
{
    // A narrow page far taller than any sheet, between two small ones.
    TemplateWriter w("HOG", "Hog");
    w.Page("Liten");
    w.Text("Forsta lilla sidan", {4, 4, 120, 10});
    w.EndPage();
    w.Page("Hog");
    w.Text("Hoga sidans rubrik", {4, 4, 120, 10});
    w.Frame("Hoga ramen", {4, 20, 130, 6000});
    w.EndPage();
    w.Page("Liten");
    w.Text("Andra lilla sidan", {4, 4, 120, 10});
    w.EndPage();
    std::vector<int> printed;
    ASSERT_NO_FATAL_FAILURE(PrintAllPagesOf(w, "HOG", printed));
    // The first sheet: the file's facts and the first small page; the tall page starts the next
    // sheet (running past its bottom edge), and the small page after it fits beside it.
    std::vector<std::string> sheets = Sheets();
    ASSERT_EQ(2u, sheets.size());
    EXPECT_NE(std::string::npos, Squeeze(sheets[0]).find("Forsta lilla sidan")) << sheets[0];
    EXPECT_EQ(std::string::npos, sheets[0].find("Hoga"));
    EXPECT_NE(std::string::npos, Squeeze(sheets[1]).find("Hoga sidans rubrik")) << sheets[1];
    EXPECT_NE(std::string::npos, Squeeze(sheets[1]).find("Andra lilla sidan")) << sheets[1];
    EXPECT_EQ((std::vector<int>{0, 1, 2}), printed);
}

TEST_F(Printing, CancellingThePageChoicePrintsNothing)
{
    Open(SaveSampleFile());
    DialogScript script;
    script.Then(IDD_PAGES, [](CDialog& dlg) { DialogScript::Cancel(dlg); });
    Ask(Menu);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(WaitForSheets(0.5));
}

TEST_F(Printing, NoPrinterOrARefusedJobIsToldAndNothingIsPrinted)
{
    Open(SaveSampleFile());
    // The printer's folder is gone: the spooler refuses the job at its end.
    UsePrinter(dir / "gone\\sheets.ps");
    ASSERT_TRUE(printer->Ready()) << printer->Error();
    {
        DialogScript script;
        ChoosePages(script, true);
        MessageBoxScript boxes;
        boxes.Expect(AFX_IDP_PRINT_FAILED);
        Ask(Menu);
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(std::vector<UINT>{AFX_IDP_PRINT_FAILED}, boxes.Ids());
    }
    // The printer chosen with "Välj skrivare..." has been removed since.
    UsePrinter(dir / "sheets.ps");
    app->m_hDevNames = DevNames("Kalvro Borttagen Skrivare");
    {
        DialogScript script;
        ChoosePages(script, true);
        MessageBoxScript boxes;
        boxes.Expect(AFX_IDP_NO_PRINTER);
        Ask(Menu);
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(std::vector<UINT>{AFX_IDP_NO_PRINTER}, boxes.Ids());
    }
    EXPECT_FALSE(WaitForSheets(0.5));
}

TEST(PrintingScreen, AViewThatNeverPaintedMeasuresTheScreenBeforePrinting)
{
    // As when printing starts from the shell before the page view was shown.
    TulkView view;
    EXPECT_EQ(0, view.GetScreenCharWidth());
    view.MeasureScreen();
    EXPECT_GT(view.GetScreenCharWidth(), 0);
    EXPECT_GT(view.GetScreenLineHeight(), 0);
}

TEST_F(Printing, NothingIsAskedOrPrintedWithoutAFormOrByThePreviewCommand)
{
    // The empty start document: "Skriv ut..." is there, but there is nothing to print.
    ASSERT_FALSE(doc->HasForm());
    Ask(Menu);
    Ask(CtrlP);
    // The preview command, which no menu item, button or key gives, shows and prints nothing.
    Open(SaveSampleFile());
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    Pump();
    EXPECT_GT(view->GetScreenCharWidth(), 0);
    EXPECT_FALSE(WaitForSheets(0.5));
}
