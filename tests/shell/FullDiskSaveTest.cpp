// "Spara" on a disk that refuses the write: the message names the system's reason before its
// own text, and the stored file and the unsaved edits stay.
#include "tests/shell/ShellFixture.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestDisks.h"
#include "forms/TextHelpers.h"
#include "framework/AfxIds.h"
#include "res/resource.h"

TEST_F(ShellFixture, ASaveOnAFullDiskSaysSoAndKeepsTheFileAndTheEdits)
{
    const CString full = SystemErrorText(ERROR_DISK_FULL);
    ASSERT_FALSE(full.IsEmpty());
    CString path = SaveSampleFile("T0000017", "0701234567");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    std::string before;
    ASSERT_TRUE(TempDir::ReadFile(path, before));
    doc->SetModifiedFlag(TRUE);
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_CANNOT_SAVE_FILE);
        FullDisk disk;
        frame->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        ASSERT_TRUE(boxes.Done());
        EXPECT_STREQ(full + "Kan inte spara filen.\nfil: " + path, boxes.Calls()[0].text);
    }
    EXPECT_TRUE(doc->IsModified());
    std::string after;
    ASSERT_TRUE(TempDir::ReadFile(path, after));
    EXPECT_EQ(before, after);
}
