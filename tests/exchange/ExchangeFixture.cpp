/*
 * Builds the two installations and drives the program's own export and import commands in the test
 * process. The program folder and SystemPassword are shared by the whole process, so UseOffice and
 * UseLaptop change them together, and paths and passwords taken afterwards follow the side in use.
 * RunExport and RunImport queue the answers for the dialogs before they send the menu command,
 * because a modal dialog holds that command until it closes. The remaining helpers turn messages,
 * data files and result lists into plain strings that tests can compare.
 */
#include "tests/exchange/ExchangeFixture.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MapItems.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/ProgramRunner.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "files/ResultLists.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/CSingleDocTemplate.h"
#include "res/resource.h"

// Key, customer and phone come back as the columns of a result-list line, so tests that spell out
// such lines depend on these values.
const Installation kStorgatan = {"Q0000010", "Bageriet Storgatan", "Anna", "3", "0701112233"};
const Installation kKyrkvagen = {"Q0000020", "Kyrkv\xE4gens skola", "Bo", "7", "0704445566"};
const Installation kAngsvagen = {"Q0000030", "\xC4ngsv\xE4gen 4", "\xC5sa", "12", "0707778899"};

namespace {
// Both sides have the same password here, so a file stored at one can be read with the other's
// system password.
const char* const kOfficePassword = "kontoret";
const char* const kLaptopPassword = "kontoret";

// Leaves the program folder set to this site. The override must come first, since BuildFormIndex
// takes no folder of its own.
void MakeSite(const TempDir& site)
{
    ProgramRunner::MakeFolders(site.Path());
    OverrideProgramDir(site.Path());
    ASSERT_TRUE(SampleSystem::Install(site.Path()));
    ASSERT_TRUE(BuildFormIndex());
}
}

void ExchangeFixture::SetUp()
{
    MakeSite(laptop);
    // The office is made last, which leaves it as the folder in use when the test starts.
    MakeSite(office);
    Profile::WriteString("", Names::ComputerID, "Q");
    SystemPassword = kOfficePassword;
    FirstNewDocumentDone = FALSE;
    MainFrame::SetLoginStep(nullptr);
    // The lists are global and would otherwise carry lines over from an earlier test.
    for (CStringList& list : theResultLists) list.RemoveAll();
    // OnFileNew builds the frame through this template; the factory's assignment is how the
    // fixture gets hold of it.
    app.AddDocTemplate(new CSingleDocTemplate(
        128, [] { return new TulkDoc; }, [this] { return frame = new MainFrame; }));
    app.OnFileNew();
    ASSERT_NE(nullptr, frame);
    doc = frame->GetDocument();
    ASSERT_NE(nullptr, doc);
}

void ExchangeFixture::TearDown()
{
    // GoogleTest also runs TearDown after a fatal failure in SetUp, when doc may still be null.
    if (doc) doc->SetModifiedFlag(FALSE);
    for (CStringList& list : theResultLists) list.RemoveAll();
    OverrideProgramDir("");
}

void ExchangeFixture::UseOffice()
{
    OverrideProgramDir(office.Path());
    SystemPassword = kOfficePassword;
}

void ExchangeFixture::UseLaptop()
{
    OverrideProgramDir(laptop.Path());
    SystemPassword = kLaptopPassword;
}

// The path is built from the folder in use at the time of the call; one taken before UseLaptop
// still points into the office.
CString ExchangeFixture::Files(const char* key) const
{
    return GetProgramDir() + Names::FilesDir + key + Names::DataExt;
}

// PutItem's first flag is false for device values and true for file-only ones. The save is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value. Null selects the
// password of the side in use.
CString ExchangeFixture::Store(const Installation& inst, const char* password)
{
    CDataMap map;
    PutItem(map, false, 0x100, 0, 0, inst.zone);
    PutItem(map, false, 0x200, 5, DataItem::kIndexFlag, inst.phone);
    PutItem(map, true, 10000, 5, 0, inst.userName);
    PutItem(map, true, 20000, 5, DataItem::kIndexFlag, inst.customer);
    CString path = Files(inst.key);
    DataFile file;
    EXPECT_TRUE(file.Save(path, SampleSystem::SystemName, password ? password : SystemPassword.c_str(), map, FALSE));
    return path;
}

void ExchangeFixture::RunExport(const std::function<void(CDialog&)>& fill)
{
    DialogScript script;
    script.Then(IDD_EXPORT, [fill](CDialog& dlg) {
        fill(dlg);
        DialogScript::Confirm(dlg);
    });
    frame->SendMessage(WM_COMMAND, 32775, 0);
    // Fails when the dialog never came up, which would otherwise pass unnoticed.
    EXPECT_TRUE(script.Done());
}

void ExchangeFixture::RunImport(const CString& folder, bool replace, const std::function<void(DialogScript&)>& more)
{
    DialogScript script;
    CString from = folder;
    script.Then(IDD_IMPORT, [from, replace](CDialog& dlg) {
        SetFolder(dlg, from);
        CheckDlgButton(dlg.m_hWnd, IDC_IMPORT_REPLACE, replace ? BST_CHECKED : BST_UNCHECKED);
        DialogScript::Confirm(dlg);
    });
    // Added after the import dialog, so these answers are queued for the dialogs that follow it.
    if (more) more(script);
    frame->SendMessage(WM_COMMAND, 32774, 0);
    EXPECT_TRUE(script.Done());
}

CString ExchangeFixture::Counts(const CString& text)
{
    // The counts come last, after any reason the system gave.
    int at = text.Find(" filer har kopierats.");
    while (at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') --at;
    // Find stops at the space before "filer", and the loop steps back over the digits, two steps
    // for "12". If the sentence is missing, the result stays "-1/-1".
    int copied = -1, notCopied = -1;
    if (at >= 0) sscanf(text.c_str() + at, "%d filer har kopierats.\n%d filer", &copied, &notCopied);
    CString s;
    s.Format("%d/%d", copied, notCopied);
    return s;
}

std::vector<std::string> ItemsOf(const CString& path)
{
    std::vector<std::string> out;
    DataFile file;
    // The marker keeps an unreadable file apart from a file that loads but has no items.
    if (!file.Load(path, FALSE)) return {"<does not load>"};
    for (const auto& e : file.GetMap().GetItems()) {
        if (!e.second) continue;
        char head[64];
        // The head needs at most 31 characters; the item's text has no such limit and is therefore
        // appended outside the buffer.
        wsprintfA(head, "%08X/%u/%u/", UINT(e.first), e.second->type, e.second->flags);
        out.push_back(std::string(head) + e.second->GetText());
    }
    return out;
}

void WriteBytesTo(const CString& path, const std::string& bytes)
{
    ASSERT_TRUE(TempDir::WriteFile(path, bytes.data(), bytes.size())) << path.c_str();
}

std::vector<std::string> Lines(const CStringList& list)
{
    std::vector<std::string> out;
    POSITION p = list.GetHeadPosition();
    // Skips the folder line. An empty list has no head position and gives an empty vector.
    if (p) list.GetNext(p);
    while (p) out.push_back(list.GetNext(p).c_str());
    return out;
}

// CheckDlgButton neither clears the other buttons of a group nor sends a click, so each button is
// set here explicitly.
void SetRadio(CDialog& dlg, int id)
{
    for (int radio : {IDC_EXPORT_ALL, IDC_EXPORT_CHANGED, IDC_EXPORT_CURRENT, IDC_EXPORT_LIST})
        CheckDlgButton(dlg.m_hWnd, radio, radio == id ? BST_CHECKED : BST_UNCHECKED);
}

void SetFolder(CDialog& dlg, const CString& folder)
{
    dlg.SetDlgItemText(IDC_EXCHANGE_FOLDER, folder);
}
