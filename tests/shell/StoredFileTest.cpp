// "Spara som ny" names a new stored file: a stored computer letter that is no letter is asked for
// as a missing one is.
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
