#include "tests/shell/ShellFixture.h"
#include <string>
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TemplateChoice.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/UserNameTable.h"
#include "files/LoginDlg.h"
#include "files/TempKeys.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxIds.h"
#include "res/resource.h"
#include "forms/Events.h"
#include "framework/Profile.h"
#include "shell/TulkView.h"
#include "files/PasswordFile.h"

namespace {
// "anna", personal password "gammalt", stored and logged in.
void LogInAnna()
{
    PasswordFile file;
    // A failed ASSERT leaves only this helper, with the user not logged in; callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE so that they stop too.
    ASSERT_TRUE(file.SetSystemPassword(SystemPassword));
    CStringList names, passwords;
    names.AddTail("anna");
    passwords.AddTail("gammalt");
    ASSERT_TRUE(file.WriteUsers(names, passwords));
    CurrentUserName = "anna";
    CurrentUserPassword = "gammalt";
}

// The password dialog answered with the old password and a new one typed twice.
void AnswerPasswordChange(DialogScript& script, std::string old, std::string fresh)
{
    // The strings are captured by value because the answer runs when the dialog opens, after this
    // function has returned.
    script.Then(IDD_CHANGE_PASSWORD, [old, fresh](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_PW_OLD, old.c_str());
        dlg.SetDlgItemText(IDC_PW_NEW, fresh.c_str());
        dlg.SetDlgItemText(IDC_PW_VERIFY, fresh.c_str());
        DialogScript::Confirm(dlg);
    });
}
}

TEST_F(ShellFixture, TheStartDocumentIsEmptyAndItsCommandsFollowTheRules)
{
    EXPECT_FALSE(doc->HasForm());
    EXPECT_EQ(nullptr, TreeView_GetRoot(tree->m_hWnd));
    EXPECT_TRUE(FirstNewDocumentDone);
    // With no form loaded, saving, saving as new (57604), paging (32773 and 32776) and export
    // (32847) are off, while import (32848) stays on. QueryCommand gives the state without running
    // the command.
    struct { UINT id; BOOL enabled; } rules[] = {
        {ID_FILE_NEW, TRUE}, {ID_FILE_OPEN, TRUE}, {ID_FILE_SAVE, FALSE}, {57604, FALSE},
        {32773, FALSE}, {32776, FALSE}, {32847, FALSE}, {32848, TRUE}, {ID_APP_EXIT, TRUE}, {32811, FALSE},
    };
    for (auto& r : rules) EXPECT_EQ(r.enabled, frame->QueryCommand(r.id).m_enabled) << r.id;
    EXPECT_STREQ("Drelix Kalvro", frame->GetWindowText());
}

TEST_F(ShellFixture, NewAsksForASystemAndShowsItsPages)
{
    {
        DialogScript script;
        script.Then(IDD_NEW_FORM, ChooseTemplate());  // the one sample system
        frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        EXPECT_TRUE(script.Done());
    }
    ASSERT_TRUE(doc->HasForm());
    EXPECT_EQ(4, doc->GetPageCount());
    EXPECT_EQ(0, doc->GetCurrentPage());
    EXPECT_STREQ(SampleSystem::TemplateFile, doc->GetTemplateFile());
    // The new file is named by a new file ID in FILES\, not yet written.
    CString path = doc->GetPathName();
    // Find gives the position of the match, so 0 means that the path begins with this folder and
    // letter.
    EXPECT_EQ(0, path.Find(dir / "FILES\\T"));
    EXPECT_FALSE(FileExists(path));

    // The tree: root, page, group with two pages, page; items carry their page index.
    HTREEITEM root = TreeView_GetRoot(tree->m_hWnd);
    EXPECT_STREQ(SampleSystem::RootLabel, TreeText(root));
    HTREEITEM first = TreeView_GetChild(tree->m_hWnd, root);
    EXPECT_STREQ("Systemdata", TreeText(first));
    HTREEITEM group = TreeView_GetNextSibling(tree->m_hWnd, first);
    EXPECT_STREQ("Larm", TreeText(group));
    EXPECT_STREQ("Sektioner", TreeText(TreeView_GetChild(tree->m_hWnd, group)));
    EXPECT_STREQ("Kommunikation", TreeText(TreeView_GetNextSibling(tree->m_hWnd, group)));
    // Page 0 is the one shown, so its item has the selected image, while the group next to it is
    // still closed.
    EXPECT_EQ(TulkTreeView::PageSelected, tree->GetItemImage(first));
    EXPECT_EQ(TulkTreeView::GroupClosed, tree->GetItemImage(group));
    int width, min;
    frame->GetSplitter().GetColumnInfo(0, width, min);
    EXPECT_EQ(100, width);

    // PgDn walks the pages in page order across the group and wraps.
    int seen[5];
    // Four pages from page 0 give 1, 2, 3, 0, 1: the fourth step wraps and the fifth shows that
    // the walk goes on. The two steps back below then go from 1 to 0 and from 0 to 3.
    for (int& s : seen) {
        frame->SendMessage(WM_COMMAND, 32776, 0);
        s = doc->GetCurrentPage();
    }
    EXPECT_EQ(1, seen[0]);
    EXPECT_EQ(3, seen[2]);
    EXPECT_EQ(0, seen[3]);
    EXPECT_EQ(1, seen[4]);
    frame->SendMessage(WM_COMMAND, 32773, 0);
    frame->SendMessage(WM_COMMAND, 32773, 0);
    EXPECT_EQ(3, doc->GetCurrentPage()); // PgUp on page 0 shows the last page
}

TEST_F(ShellFixture, CancellingNewLeavesTheEmptyDocument)
{
    DialogScript script;
    script.Then(150, DialogScript::Cancel);
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    // Cancel must leave nothing half made: neither a form nor the name of a file that was never
    // begun.
    EXPECT_FALSE(doc->HasForm());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
}

TEST_F(ShellFixture, OpenShowsTheFileSaveWritesItBack)
{
    CString path = SaveSampleFile("T0000010", "0701234567");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    ASSERT_TRUE(doc->HasForm());
    EXPECT_STREQ(path, doc->GetPathName());
    EXPECT_FALSE(doc->GetFileTimeText().IsEmpty());
    // The panes are refreshed in idle time, which sending messages does not bring about, so the
    // test calls the update itself before it reads them, here and again after the flag is set.
    frame->OnIdleUpdateCmdUI();
    EXPECT_STREQ(doc->GetFileTimeText(), frame->GetStatusBar().GetPaneText(3));
    EXPECT_STREQ("", frame->GetStatusBar().GetPaneText(1));
    EXPECT_TRUE(frame->QueryCommand(ID_FILE_SAVE).m_enabled);

    // The file's value is in the form: saving writes it back unchanged.
    doc->SetModifiedFlag(TRUE);
    frame->OnIdleUpdateCmdUI();
    EXPECT_STREQ("MOD", frame->GetStatusBar().GetPaneText(1));
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_FALSE(doc->IsModified());
    DataFile reread;
    ASSERT_TRUE(reread.Load(path, FALSE));
    bool found = false;
    // An item may have a null value, so the pointer is tested before its text is read. The CString
    // makes the comparison one of content.
    for (auto& e : reread.GetMap().GetItems())
        found |= e.second && CString(e.second->GetText()) == "0701234567";
    EXPECT_TRUE(found);
}

TEST_F(ShellFixture, AFileMarkedWithAnotherPasswordNeedsItGiven)
{
    // The third argument marks the file with a password other than the run's. Cancelling the key
    // dialog gives no other one, so the open returns null and the document stays empty.
    CString path = SaveSampleFile("T0000011", "1", "other");
    MessageBoxScript boxes;
    boxes.Expect(43);
    DialogScript script;
    script.Then(IDD_TEMP_KEYS, DialogScript::Cancel);
    EXPECT_EQ(nullptr, app.OpenDocumentFile(path));
    EXPECT_FALSE(doc->HasForm());
}

TEST_F(ShellFixture, AFileOfAnotherSystemNeverShowsInTheLoadedTemplate)
{
    CString mine = SaveSampleFile("T0000012", "1");
    ASSERT_TRUE(app.OpenDocumentFile(mine));
    // A file of a system without a template: the question is declined, nothing changes.
    CDataMap values;
    DataFile file;
    CString other = dir / "FILES\\T0000013.ZTD";
    // The file carries the right password and no values, so its system name is what stands in the
    // way of opening it.
    ASSERT_TRUE(file.Save(other, "OSTAVIK 2", SystemPassword, values, FALSE));
    MessageBoxScript boxes;
    boxes.Expect(34, IDNO);
    EXPECT_EQ(nullptr, app.OpenDocumentFile(other));
    EXPECT_TRUE(boxes.Done());
    EXPECT_STREQ(mine, doc->GetPathName());
}

TEST_F(ShellFixture, TheSaveQuestionKeepsEditsWhenTheSaveFails)
{
    CString path = SaveSampleFile("T0000014", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    doc->SetModifiedFlag(TRUE);
    // The file is saved elsewhere than FILES\: message 60, and Cancel there refuses the save.
    doc->SetPathName(dir / "LOG\\T0000014.ZTD");
    {
        MessageBoxScript boxes;
        // Yes to question 33 starts the save, and Cancel at 60 stops it. SaveModified must then
        // return false, or its caller would go on and drop the edits; the modified flag stays for
        // the same reason.
        boxes.Expect(33, IDYES).Expect(60, IDCANCEL);
        EXPECT_FALSE(doc->SaveModified());
    }
    EXPECT_TRUE(doc->IsModified());
    {
        MessageBoxScript boxes;
        boxes.Expect(33, IDYES).Expect(60, IDYES);
        EXPECT_TRUE(doc->SaveModified());
    }
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ(path, doc->GetPathName());
}

TEST_F(ShellFixture, SaveAsNewWritesANewFileId)
{
    CString path = SaveSampleFile("T0000015", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    frame->SendMessage(WM_COMMAND, 57604, 0);
    CString again = doc->GetPathName();
    // The document moves on to the new file, and the one it was opened from must still be there.
    EXPECT_STRNE(path, again);
    EXPECT_TRUE(FileExists(again));
    EXPECT_TRUE(FileExists(path));
}

TEST_F(ShellFixture, ADroppedFileOpensLikeTheCommandLine)
{
    CString path = SaveSampleFile("T0000016", "1");
    DropFile(path);
    EXPECT_TRUE(doc->HasForm());
    EXPECT_STREQ(path, doc->GetPathName());
}

// The box's opener may be a control or event of the form on screen: the form stays while it waits.
TEST_F(ShellFixture, AFileDroppedWhileABoxIsOpenIsRefused)
{
    CString shown = SaveSampleFile("T0000096", "1"), dropped = SaveSampleFile("T0000097", "2");
    ASSERT_TRUE(app.OpenDocumentFile(shown));
    // The address of the form is kept, as a form loaded anew from the same file would show the
    // same path but be another object.
    const Form* form = doc->GetForm();
    MessageBoxScript boxes;
    // The callback runs while the box is open, so the drop arrives inside AfxMessageBox. The same
    // drop is repeated after the box to show that the open box was the reason for the refusal.
    boxes.Expect(0, IDOK, [&] { DropFile(dropped); });
    AfxMessageBox("Kalvro", MB_OK);
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(form, doc->GetForm());
    EXPECT_STREQ(shown, doc->GetPathName());
    DropFile(dropped);
    EXPECT_STREQ(dropped, doc->GetPathName()) << "once the box is answered";
}

namespace {
// The path the next file choice returns. Chosen is a plain function without captures, so a test
// sets this before it sends the command; the bool is ignored, and import and export get the same
// answer.
CString gChosen;
CString Chosen(bool) { return gChosen; }
}

TEST_F(ShellFixture, ImportAsRewritesTheFileAndLeavesTheShownFormItsEvents)
{
    CString shown = SaveSampleFile("T0000017", "1");
    CString source = SaveSampleFile("T0000018", "0705556677");
    ASSERT_TRUE(app.OpenDocumentFile(shown));
    int events = theEvents.GetLiveEventCount();
    // With no live events to begin with, the equal count after the import would prove nothing.
    ASSERT_GT(events, 0);
    CString diskette = dir / "LOG\\T0000018.ZTD";
    // Moving the file empties its place in FILES\, so finding it there after the command shows
    // that the import wrote it.
    ASSERT_TRUE(MoveFileA(source, diskette));
    gChosen = diskette;
    SetFileChooserForTests(&Chosen);
    frame->SendMessage(WM_COMMAND, 32848, 0);
    // The chooser outlives the test unless it is taken away, and later file choices would get this
    // path.
    SetFileChooserForTests(nullptr);
    EXPECT_TRUE(FileExists(source));
    EXPECT_EQ(events, theEvents.GetLiveEventCount());
    DataFile reread;
    CString key, system, password;
    ASSERT_TRUE(reread.ReadHeader(source, key, system, password, FALSE));
    EXPECT_STREQ(SystemPassword, password);
    EXPECT_STREQ(SampleSystem::SystemName, system);
}

// The event log shows the user names of the open file: importing another installation's file,
// or rebuilding the index over it, leaves them as they are.
TEST_F(ShellFixture, OnlyTheOpenFileGivesTheUserNames)
{
    // Saves a sample file, adds one user name to its values and writes it again. It returns a
    // value, so it uses EXPECT: ASSERT works only in functions returning void.
    auto withUser = [&](const char* id, const char* user) {
        CString path = SaveSampleFile(id, "1");
        DataFile file;
        EXPECT_TRUE(file.Load(path, FALSE));
        BitAddress at;
        // 10000 * 8 is 80000, and with the top bit set the value is 0x80013880, which is negative
        // as an int. Text stored here comes out in UserNameTable[0] when the file is opened.
        at.SetValue(int(0x80000000u | (10000u * 8)));
        file.GetMap().GetOrCreate(at)->SetText(user);
        EXPECT_TRUE(DataFile().Save(path, SampleSystem::SystemName, SystemPassword, file.GetMap(), FALSE));
        return path;
    };
    CString own = withUser("T0000021", "Anna");
    CString other = withUser("T0000022", "Fr\xE4mling");
    // Opening the file must replace this entry, so the check below cannot pass on a name left from
    // before.
    UserNameTable[0] = "stale";
    ASSERT_TRUE(app.OpenDocumentFile(own));
    EXPECT_STREQ("Anna", UserNameTable[0]);

    CString diskette = dir / "LOG\\T0000022.ZTD";
    ASSERT_TRUE(MoveFileA(other, diskette));
    gChosen = diskette;
    SetFileChooserForTests(&Chosen);
    frame->SendMessage(WM_COMMAND, 32848, 0);  // "&Importera som..."
    SetFileChooserForTests(nullptr);
    ASSERT_TRUE(FileExists(other));
    EXPECT_TRUE(RebuildIndexes());
    EXPECT_STREQ("Anna", UserNameTable[0]);
}

TEST_F(ShellFixture, ExportAsCopiesTheFileAndNotesTheDay)
{
    CString path = SaveSampleFile("T0000019", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    gChosen = dir / "LOG\\copy.ztd";
    SetFileChooserForTests(&Chosen);
    frame->SendMessage(WM_COMMAND, 32847, 0);
    SetFileChooserForTests(nullptr);
    std::string a, b;
    ASSERT_TRUE(TempDir::ReadFile(path, a));
    ASSERT_TRUE(TempDir::ReadFile(gChosen, b));
    // The export is a plain copy: the two files must agree byte for byte.
    EXPECT_EQ(a, b);
    // Only the length of the noted day is checked, as the day itself differs from run to run.
    EXPECT_EQ(10, Profile::GetString("", Names::LatestExport, "").GetLength());
}

TEST_F(ShellFixture, SettingAndPasswordCommandsRunTheirDialogs)
{
    {
        DialogScript script;
        script.Then(IDD_COMPUTER_ID, DialogScript::Cancel);
        frame->SendMessage(WM_COMMAND, 32807, 0);
        EXPECT_TRUE(script.Done());
    }
    {
        // The index is made anew after the question; the sample template stays in it.
        DeleteFileA(dir / "INDEX\\FORM.ZTI");
        MessageBoxScript boxes;
        // The index file was deleted just before, so reading it afterwards shows that the Yes made
        // a new one.
        boxes.Expect(39, IDYES);
        frame->SendMessage(WM_COMMAND, 32800, 0);
        std::string index;
        ASSERT_TRUE(TempDir::ReadFile(dir / "INDEX\\FORM.ZTI", index));
        EXPECT_NE(std::string::npos, index.find(SampleSystem::TemplateFile));
    }
    {
        ASSERT_NO_FATAL_FAILURE(LogInAnna());
        DialogScript script;
        AnswerPasswordChange(script, "gammalt", "nytt");
        frame->SendMessage(WM_COMMAND, 32804, 0);
        // The change must reach both the running program and the password file, or the next login
        // would need another password than this run uses.
        EXPECT_STREQ("nytt", CurrentUserPassword);
        EXPECT_TRUE(PasswordFile().CheckUser("anna", "nytt"));
    }
}

// Each case tries one change of the system password and expects either all places to have the new
// one or none of them.
TEST_F(ShellFixture, TheSystemPasswordChangesOnlyWhenThePasswordFileTakesIt)
{
    enum Hold { None, Held, ReadOnly };
    struct Case {
        const char* what;
        // The 126 letters are refused for their length, with no system call failing, so the reason
        // in that row is 0.
        std::string fresh;
        Hold hold;     // another program holds the password file shut, or it is marked read-only
        DWORD reason;  // the system's, told before message 46
        bool taken;
    } cases[] = {
        {"taken", "nytt", None, 0, true},
        {"too long for a record", std::string(126, 'x'), None, 0, false},
        {"password file in use", "nytt", Held, ERROR_SHARING_VIOLATION, false},
        {"password file marked read-only", "nytt", ReadOnly, ERROR_ACCESS_DENIED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from "system" again, since the one that succeeds leaves "nytt" both in
        // the run and in the password file. The data file is then saved anew under it.
        SystemPassword = "system";
        ASSERT_TRUE(PasswordFile().SetSystemPassword("system"));
        CString path = SaveSampleFile("T0000020", "1");
        std::string before, after;
        ASSERT_TRUE(TempDir::ReadFile(path, before));
        // Share mode 0 makes other opens of the file fail with ERROR_SHARING_VIOLATION for as long
        // as this handle is open.
        HANDLE held = c.hold == Held ? CreateFileA(PasswordFile::GetPath(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                                   nullptr)
                                     : INVALID_HANDLE_VALUE;
        if (c.hold == ReadOnly) {
            ASSERT_TRUE(SetFileAttributesA(PasswordFile::GetPath(), FILE_ATTRIBUTE_READONLY));
        }
        MessageBoxScript boxes;
        // Question 56 is answered Yes in each case; the second box tells which way it went.
        boxes.Expect(56, IDYES).Expect(c.taken ? IDS_REENCRYPT_FILES : 46);
        DialogScript script;
        AnswerPasswordChange(script, "system", c.fresh);
        frame->SendMessage(WM_COMMAND, 32802, 0);
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        // Done before the checks, so that a failed ASSERT cannot leave a read-only file behind,
        // which Windows would refuse to delete.
        SetFileAttributesA(PasswordFile::GetPath(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_TRUE(script.Done());
        // An ASSERT, because the text of the last box is read next and there must be one.
        ASSERT_TRUE(boxes.Done());
        if (!c.taken) {
            EXPECT_STREQ(WithSystemError(c.reason, LoadStr(46)), boxes.Calls().back().text);
        }

        // The password file, the data files and the run agree on one password.
        const char* expected = c.taken ? "nytt" : "system";
        EXPECT_STREQ(expected, SystemPassword);
        CString stored, key, system, mark;
        ASSERT_TRUE(PasswordFile().GetSystemPassword(stored));
        EXPECT_STREQ(expected, stored);
        // The password mark in the file's header shows whether the data file was rewritten with
        // the new password.
        ASSERT_TRUE(DataFile().ReadHeader(path, key, system, mark, FALSE));
        EXPECT_STREQ(expected, mark);
        ASSERT_TRUE(TempDir::ReadFile(path, after));
        if (!c.taken) {
            // A refused change must not touch the data file at all. Comparing inside EXPECT_TRUE
            // keeps the file's bytes out of the failure message.
            EXPECT_TRUE(before == after);
        }
    }
}

// A personal password the password file does not take is told with the system's reason, and
// the old one stays.
TEST_F(ShellFixture, APersonalPasswordThePasswordFileRefusesIsToldWithTheReason)
{
    ASSERT_NO_FATAL_FAILURE(LogInAnna());
    // Marked only after LogInAnna, which has to write to this same file.
    ASSERT_TRUE(SetFileAttributesA(PasswordFile::GetPath(), FILE_ATTRIBUTE_READONLY));
    DialogScript script;
    AnswerPasswordChange(script, "gammalt", "nytt");
    MessageBoxScript boxes;
    boxes.Expect(51);
    frame->SendMessage(WM_COMMAND, 32804, 0);
    SetFileAttributesA(PasswordFile::GetPath(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(boxes.Done());
    // The system's reason comes first and message 51 follows it in the same box.
    EXPECT_STREQ(SystemErrorText(ERROR_ACCESS_DENIED) + LoadStr(51), boxes.Calls()[0].text);
    EXPECT_STREQ("gammalt", CurrentUserPassword);
    EXPECT_TRUE(PasswordFile().CheckUser("anna", "gammalt"));
}

TEST_F(ShellFixture, ClosingTheMainWindowClosesTheDocumentWithItsFormBeforeTheApplicationEnds)
{
    CString path = SaveSampleFile("T0000020", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    // The page must have controls, so that closing has a loaded form to take down.
    ASSERT_FALSE(frame->GetFormView()->GetPageControls().empty());
    frame->SendMessage(WM_CLOSE);
    // The frame object outlives its window, so it can still be asked about its views below.
    EXPECT_EQ(nullptr, frame->m_hWnd);
    EXPECT_EQ(nullptr, app.GetDocTemplate()->GetDocument());
    // The document went with the window, so the fixture's pointer to it is cleared and nothing
    // uses it later.
    doc = nullptr;
    EXPECT_EQ(nullptr, frame->GetFormView()) << "the views went with their windows";
    EXPECT_EQ(nullptr, frame->GetActiveView());
    MSG quit;
    // WM_QUIT shows that the application was told to end. PM_REMOVE takes it off this thread's
    // queue, where it would otherwise stop the next message loop.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}
