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
    // The test printer, the default printer, prints into that file from now on.
    void UsePrinter(const CString& output);
    // TRUE once a job's output is there, FALSE when none came within the time.
    bool WaitForSheets(double seconds = 30) const { return printer->WaitForOutput(seconds); }
    // The text of each sheet of the output, its lines joined by line ends.
    std::vector<std::string> Sheets();
    // Forgets the output of the jobs before.
    void ClearOutput() const { ::DeleteFileA(printer->OutputPath()); }

    TempDir dir;
    CleanProfile profile;
    std::unique_ptr<CWinApp> app;
    MainFrame* frame = nullptr;
    TulkDoc* doc = nullptr;
    TulkView* view = nullptr;
    std::unique_ptr<TestPrinter> printer;
};
