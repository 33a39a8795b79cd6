// "Spara" and "Spara som ny" against the stored file: one saved meanwhile by another window or
// program is not overwritten without a question, and a stored computer letter that is no letter
// is asked for as a missing one is.
#include "tests/shell/ShellFixture.h"
#include "tests/common/DialogScript.h"
#include "tests/common/FileBytes.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/SampleSystem.h"
#include "files/ComputerIDDlg.h"
#include "files/DataFile.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/Profile.h"
#include "res/resource.h"

namespace {
// Whether some value of the stored file is that text.
bool StoredHas(const CString& path, const CString& text)
{
    DataFile file;
    if (!file.Load(path, FALSE)) return false;
    for (const auto& e : file.GetMap().GetItems())
        if (e.second && text == e.second->GetText()) return true;
    return false;
}
}

// Two windows on one stored file: the other one saved after this document was opened. "Nej"
// writes nothing and keeps the edits; "Ja" writes them; once written, the next save asks nothing.
TEST_F(ShellFixture, AStoredFileChangedSinceItWasOpenedIsOverwrittenOnlyWhenTheUserSaysSo)
{
    struct Case {
        const char* what;
        bool replaced;  // another program put a file of its own in its place, else saved it again
        CString path, theirs;
    } cases[] = {{"saved by another window", false}, {"replaced by another program", true}};
    // Made before any is opened: making one reads the template.
    for (Case& c : cases) {
        c.path = SaveSampleFile(c.replaced ? "T0000070" : "T0000071", "1");
        c.theirs = SaveSampleFile(c.replaced ? "T0000072" : "T0000073", "555");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString& path = c.path;
        const CString& theirs = c.theirs;
        ASSERT_TRUE(app.OpenDocumentFile(path));
        HWND edit = FirstEditbox(doc);
        ASSERT_TRUE(Type(edit, '7'));
        const CString mine = TextOf(edit);

        // The other window's save, or the other program's file put in its place.
        if (c.replaced) {
            ASSERT_TRUE(MoveFileExA(theirs, path, MOVEFILE_REPLACE_EXISTING));
        } else {
            DataFile other;
            ASSERT_TRUE(other.Load(theirs, FALSE));
            ASSERT_TRUE(other.Save(path, SampleSystem::SystemName, SystemPassword, other.GetMap(), FALSE));
        }
        const std::string stored = Bytes(path);
        ASSERT_FALSE(StoredHas(path, mine));
        {
            MessageBoxScript boxes;
            boxes.Expect(IDS_STORED_FILE_CHANGED, IDNO);
            EXPECT_FALSE(doc->OnFileSave());
            ASSERT_TRUE(boxes.Done());
            EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), boxes.Calls()[0].type);
            EXPECT_NE(-1, boxes.Calls()[0].text.Find(path)) << boxes.Calls()[0].text.c_str();
        }
        EXPECT_EQ(stored, Bytes(path)) << "nothing written";
        EXPECT_TRUE(doc->IsModified());
        EXPECT_STREQ(mine, TextOf(FirstEditbox(doc)));
        {
            MessageBoxScript boxes;
            boxes.Expect(IDS_STORED_FILE_CHANGED, IDYES);
            EXPECT_TRUE(doc->OnFileSave());
            EXPECT_TRUE(boxes.Done());
        }
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(StoredHas(path, mine));
        ASSERT_TRUE(Type(FirstEditbox(doc), '8'));
        {
            MessageBoxScript boxes;  // its own save is what it wrote: no question
            EXPECT_TRUE(doc->OnFileSave());
            EXPECT_TRUE(boxes.Calls().empty());
        }
    }
}

// Saving twice with nothing else touching the file, or after it was deleted, asks nothing.
TEST_F(ShellFixture, AStoredFileNobodyElseWroteIsSavedWithoutAQuestion)
{
    CString path = SaveSampleFile("T0000074", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    MessageBoxScript boxes;
    for (char ch : {'4', '5'}) {
        ASSERT_TRUE(Type(FirstEditbox(doc), ch));
        EXPECT_TRUE(doc->OnFileSave());
    }
    ASSERT_TRUE(DeleteFileA(path));
    ASSERT_TRUE(Type(FirstEditbox(doc), '6'));
    EXPECT_TRUE(doc->OnFileSave());
    EXPECT_TRUE(FileExists(path));
    EXPECT_TRUE(boxes.Calls().empty());
}

// A stored "ComputerID" that is no letter A to Z would begin a file name with it: "Spara som ny"
// says the letter is missing and asks for it, and the file is saved under the letter given.
TEST_F(ShellFixture, AStoredComputerLetterThatIsNoLetterIsAskedFor)
{
    SetComputerIdPrompt(&ComputerIDDlg::Ask);
    CString path = SaveSampleFile("T0000075", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    for (const char* stored : {"\\", "*"}) {
        SCOPED_TRACE(stored);
        Profile::WriteString("", Names::ComputerID, stored);
        MessageBoxScript boxes;
        boxes.Expect(IDS_NO_COMPUTER_ID);
        DialogScript script;
        script.Then(IDD_COMPUTER_ID, [](CDialog& dlg) {
            DialogScript::Type(dlg.GetDlgItem(IDC_COMPUTER_ID), "k");
            DialogScript::Confirm(dlg);
        });
        frame->SendMessage(WM_COMMAND, 57604, 0);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(boxes.Done());
        const CString saved = doc->GetPathName();
        EXPECT_EQ('K', ExtractFileTitle(saved)[0]) << saved.c_str();
        EXPECT_TRUE(FileExists(saved));
        EXPECT_STREQ("K", Profile::GetString("", Names::ComputerID, ""));
    }
    // A letter stored in lower case is that letter.
    Profile::WriteString("", Names::ComputerID, "b");
    MessageBoxScript none;
    frame->SendMessage(WM_COMMAND, 57604, 0);
    EXPECT_EQ('B', ExtractFileTitle(doc->GetPathName())[0]);
    SetComputerIdPrompt(nullptr);
}

// A file ID counts seconds: "Spara som ny" while files of this second and the next ones are
// stored (two saves within one second) takes the first second not taken and overwrites none.
TEST_F(ShellFixture, SaveAsNewNeverTakesTheIdOfAStoredFile)
{
    Profile::WriteString("", Names::ComputerID, "B");
    CString path = SaveSampleFile("T0000076", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    // Every second from now on for a minute is taken: the save comes well within it.
    UINT now = 0;
    char letter = 0;
    ASSERT_TRUE(ParseFileId(NewFileId(), &now, &letter));
    const CString files = GetProgramDir() + Names::FilesDir;
    std::vector<std::pair<CString, std::string>> taken;
    for (UINT t = now; t < now + 60; ++t) {
        const CString stored = SaveSampleFile(MakeFileId(t, 'B'), "2");
        taken.emplace_back(stored, Bytes(stored));
    }
    MessageBoxScript none;
    frame->SendMessage(WM_COMMAND, 57604, 0);
    const CString saved = doc->GetPathName();
    EXPECT_STREQ(files + MakeFileId(now + 60, 'B') + Names::DataExt, saved);
    EXPECT_TRUE(FileExists(saved));
    for (const auto& t : taken) EXPECT_EQ(t.second, Bytes(t.first)) << t.first.c_str();
}
