// Two installations of the program, an office and a laptop, each a program folder of its own
// with the sample system, and a diskette folder between them. The program's frame and document
// run in the test process; the office is the program folder until a test moves to the laptop.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "framework/CWinApp.h"
#include "framework/CStringList.h"
#include "forms/CDataMap.h"
#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "tests/common/FileBytes.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestRegistry.h"

class CDialog;
class DialogScript;

// The values of one installation's data file: device settings and customer information.
struct Installation {
    const char* key;
    const char* customer;    // file-only, indexed
    const char* userName;    // file-only, the first user name of the event log
    const char* zone;        // device
    const char* phone;       // device, indexed
};

class ExchangeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the folder the program's folder, with that installation's system password.
    void UseOffice();
    void UseLaptop();
    // A data file of the installation in FILES\ of the folder in use, under password (the
    // system password when null), listed in its DATA.ZTI; its path.
    CString Store(const Installation& inst, const char* password = nullptr);
    CString Files(const char* key) const;
    CString Disk(const char* key) const { return disk / (CString(key) + ".ZTD"); }

    // Runs "&Exportera..." / "&Importera..." from the menu; fill sets the dialog up before OK.
    void RunExport(const std::function<void(CDialog&)>& fill);
    // more adds the dialogs the import is to show (the temporary passwords).
    void RunImport(const CString& folder, bool replace, const std::function<void(DialogScript&)>& more = {});
    // The counts of the last message 58 as "copied/not copied".
    static CString Counts(const CString& text);

    TempDir office, laptop, disk;
    CleanProfile profile;
    CWinApp app{"KalvroExchangeTest"};
    MainFrame* frame = nullptr;
    TulkDoc* doc = nullptr;
};

// A data file's items as "address/type/flags/text" in address order.
std::vector<std::string> ItemsOf(const CString& path);
void WriteBytesTo(const CString& path, const std::string& bytes);
// The list's lines without the folder at its head.
std::vector<std::string> Lines(const CStringList& list);
void SetRadio(CDialog& dlg, int id);
void SetFolder(CDialog& dlg, const CString& folder);

extern const Installation kStorgatan, kKyrkvagen, kAngsvagen;
