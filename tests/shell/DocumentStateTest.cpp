// What the document keeps and what it forgets when an operation is refused or clears it: the
// modified flag, the first-change notification of its form, the file time, the page shown.
#include "tests/shell/ShellFixture.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TemplateChoice.h"
#include "files/DataFile.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "framework/AfxIds.h"
#include "res/resource.h"

TEST_F(ShellFixture, ClearingTheContentsOfAKeptFormLetsTheNextEditMarkTheDocument)
{
    CString path = SaveSampleFile("T0000030", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    HWND edit = FirstEditbox(doc);
    ASSERT_TRUE(Type(edit, 'a'));
    ASSERT_TRUE(doc->IsModified());

    // The framework clears the contents (as on a new document) and the form stays loaded.
    doc->DeleteContents();
    ASSERT_TRUE(doc->HasForm());
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(Type(edit, 'b'));
    EXPECT_TRUE(doc->IsModified()) << "the edit would be lost without the save question";
    MessageBoxScript boxes;
    boxes.Expect(33, IDCANCEL);
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_TRUE(boxes.Done());
}

TEST_F(ShellFixture, NewAfterARunThatBeganWithAFileAsksForASystemAndNamesTheFile)
{
    // A run started with a file on the command line: the framework made no start document.
    FirstNewDocumentDone = FALSE;
    CString path = SaveSampleFile("T0000031", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    {
        DialogScript script;
        script.Then(IDD_NEW_FORM, ChooseTemplate());
        frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        EXPECT_TRUE(script.Done()) << "the system is asked for";
    }
    ASSERT_TRUE(doc->HasForm());
    CString named = doc->GetPathName();
    EXPECT_EQ(0, named.Find(dir / "FILES\\T"));
    EXPECT_STRNE(path, named);
    // So the new file can be saved where it belongs, without the other-folder question.
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc->OnFileSave());
    EXPECT_TRUE(FileExists(named));
}

TEST_F(ShellFixture, AFileOfASystemWithoutAChosenTemplateLeavesTheOpenDocumentAsItWas)
{
    CString mine = SaveSampleFile("T0000032", "1");
    CDataMap none;
    DataFile other;
    CString otherPath = dir / "FILES\\T0000033.ZTD";
    ASSERT_TRUE(other.Save(otherPath, "OSTAVIK 2", SystemPassword, none, FALSE));
    struct {
        const char* what;
        int answer34;
        bool dialogCancelled;
    } cases[] = {
        {"another template refused", IDNO, false},
        {"the system choice cancelled", IDYES, true},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(app.OpenDocumentFile(mine)) << c.what;
        ASSERT_TRUE(Type(FirstEditbox(doc), '7')) << c.what;
        ASSERT_TRUE(doc->IsModified()) << c.what;
        CString time = doc->GetFileTimeText();
        ASSERT_FALSE(time.IsEmpty());
        {
            MessageBoxScript boxes;
            boxes.Expect(33, IDNO).Expect(34, c.answer34);
            DialogScript script;
            if (c.dialogCancelled) script.Then(IDD_NEW_FORM, DialogScript::Cancel);
            EXPECT_EQ(nullptr, app.OpenDocumentFile(otherPath)) << c.what;
            EXPECT_TRUE(boxes.Done()) << c.what;
        }
        EXPECT_STREQ(mine, doc->GetPathName()) << c.what;
        EXPECT_STREQ(time, doc->GetFileTimeText()) << c.what;
        EXPECT_STREQ(SampleSystem::TemplateFile, doc->GetTemplateFile()) << c.what;
        EXPECT_EQ(0, doc->GetCurrentPage()) << c.what;
        EXPECT_TRUE(doc->IsModified()) << c.what << ": the page still shows the edit";
        doc->SetModifiedFlag(FALSE);
    }
}
