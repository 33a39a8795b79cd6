// The program's document, frame and views built in the test process on a program folder of the
// test's own with the sample installation; the login is left out (the program tests cover it).
#pragma once
#include <gtest/gtest.h>
#include "framework/CWinApp.h"
#include "framework/CSingleDocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "shell/TulkTreeView.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestRegistry.h"

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Pumps the messages waiting for this thread.
    void Pump();
    // A data file of the sample system saved under the system password, its path. It reads the
    // template itself, so call it before a file is opened.
    CString SaveSampleFile(const char* id, const char* phone, const char* password = nullptr);
    CString TreeText(HTREEITEM item) const;
    // A file dropped on the main window, as from the shell.
    void DropFile(const CString& path);

    TempDir dir;
    CleanProfile profile;
    CWinApp app{"KalvroShellTest"};
    MainFrame* frame = nullptr;
    TulkDoc* doc = nullptr;
    TulkTreeView* tree = nullptr;
};
