// The program's main window in the test process on a program folder with the sample installation,
// a data file of the sample system opened, and the test printer as the default printer: what the
// page printout puts on paper comes back as the text of each sheet.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "framework/CWinApp.h"
#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "shell/TulkView.h"
#include "tests/common/DialogScript.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPrinter.h"
#include "tests/common/TestRegistry.h"

// The printer of this test program.
extern const char* const kTestPrinterName;

// One item of the page printout, as the page gives it.
struct PrintedItem {
    int kind;
    CString text;
};

class PrintFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Pump();
    // A data file of the sample system, named by a file ID of computer 'A', saved under the
    // system password; its path.
    CString SaveSampleFile();
    // Opens a data file as the command line would.
    void Open(const CString& path);
    // Answers the page choice: all pages, or the one on screen.
    static void ChoosePages(DialogScript& script, bool all);
    // The items each page prints, in page order.
    std::vector<std::vector<PrintedItem>> PageItems() const;
    // Whitespace runs become one space, so texts compare however Ghostscript spaced them.
    static std::string Squeeze(const std::string& text);

    TempDir dir;
    CleanProfile profile;
    std::unique_ptr<CWinApp> app;
    MainFrame* frame = nullptr;
    TulkDoc* doc = nullptr;
    TulkView* view = nullptr;
    std::unique_ptr<TestPrinter> printer;
};
