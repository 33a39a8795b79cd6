/*
 * Builds the application, main window, document and view for each test on a temporary folder and
 * takes them down again. The folder and the file printer come before the application; the
 * template's factories hand the new document and frame back through doc and frame, pointers the
 * fixture never deletes itself. A test saves and opens a file, queues an answer to the page dialog
 * and prints; Sheets then reads the paper, PageItems the document.
 */
#include "tests/printing/PrintFixture.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Form.h"
#include "forms/LayoutPrintItem.h"
#include "forms/Names.h"
#include "forms/Parser.h"
#include "framework/CPtrList.h"
#include "framework/CSingleDocTemplate.h"
#include "res/resource.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/SampleFolder.h"

void PrintFixture::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(UseSampleFolder(dir.Path()));
    UsePrinter(dir / "sheets.ps");
    ASSERT_TRUE(printer->Ready()) << printer->Error();
    app = std::make_unique<CWinApp>("KalvroPrintingTest");
    app->AddDocTemplate(new CSingleDocTemplate(
        128, [this] { return doc = new TulkDoc; }, [this] { return frame = new MainFrame; }));
    app->OnFileNew();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, doc);
    view = frame->GetFormView();
    ASSERT_NE(nullptr, view);
    ::SetWindowPos(frame->m_hWnd, HWND_TOP, 0, 0, 800, 600, SWP_SHOWWINDOW);
    Pump();
}

void PrintFixture::TearDown()
{
    // TearDown also runs after a failed SetUp, so doc may still be null.
    if (doc) doc->SetModifiedFlag(FALSE);
    app.reset();
    doc = nullptr;
    frame = nullptr;
    view = nullptr;
    printer.reset();
    OverrideProgramDir("");
}

void PrintFixture::UsePrinter(const CString& output)
{
    // The one before gives back the default printer it found before the one after takes it.
    printer.reset();
    printer = std::make_unique<TestPrinter>(output);
}

std::vector<std::string> PrintFixture::Sheets()
{
    std::vector<std::string> sheets;
    for (const TestPrinter::Page& page : printer->ExtractPages(30)) {
        // Added before its lines, so a blank sheet keeps its place as an empty string.
        sheets.emplace_back();
        for (const TestPrinter::Line& line : page) sheets.back() += line.text + "\n";
    }
    return sheets;
}

void PrintFixture::Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!app->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

CString PrintFixture::SaveSampleFile()
{
    CDataMap values;
    if (!ReadSampleDefaults(dir.Path(), values)) return "";
    // The fixed number lets a test foretell the date on paper: TheFirstSheetCarriesTheFilesFacts
    // expects 0x5F000000 after "Skapad :".
    CString path = dir / "FILES\\" + MakeFileId(0x5F000000u, 'A') + ".ZTD";
    DataFile file;
    EXPECT_TRUE(file.Save(path, SampleSystem::SystemName, SystemPassword.c_str(), values, FALSE));
    return path;
}

void PrintFixture::Open(const CString& path)
{
    ASSERT_NE(nullptr, app->OpenDocumentFile(path));
    Pump();
    ASSERT_TRUE(doc->HasForm());
}

void PrintFixture::ChoosePages(DialogScript& script, bool all)
{
    // Only queued here, so call this before the print command; all is copied because the answer
    // runs after this function has returned.
    script.Then(IDD_PAGES, [all](CDialog& dlg) {
        ::CheckRadioButton(dlg.m_hWnd, IDC_PAGES_ALL, IDC_PAGES_CURRENT, all ? IDC_PAGES_ALL : IDC_PAGES_CURRENT);
        DialogScript::Confirm(dlg);
    });
}

std::vector<std::vector<PrintedItem>> PrintFixture::PageItems() const
{
    std::vector<std::vector<PrintedItem>> pages;
    for (int p = 0; p < doc->GetPageCount(); ++p) {
        CPtrList items;
        doc->CollectLayoutPrintItems(p, &items);
        pages.emplace_back();
        for (POSITION pos = items.GetHeadPosition(); pos;) {
            // The list holds bare pointers that must be deleted here; GetNext has moved pos on
            // before that, and kind and text are copied first.
            auto* item = static_cast<LayoutPrintItem*>(items.GetNext(pos));
            pages.back().push_back({item->kind, item->text});
            delete item;
        }
    }
    return pages;
}

std::string PrintFixture::Squeeze(const std::string& text)
{
    std::string out;
    for (char c : text) {
        bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
        if (space) {
            // A leading run gives nothing and a trailing one leaves a space: "\n Dator:\t A\n"
            // becomes "Dator: A ".
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}
