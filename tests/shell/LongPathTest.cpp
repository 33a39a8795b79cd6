// A path longer than the file calls take, from the command line, the shell's open, a dropped file
// or the export and import dialogs: refused at once with the program's own short message, and
// the open document stays as it was.
#include <gtest/gtest.h>
#include <windows.h>
#include "forms/FileHelpers.h"
#include "framework/AfxIds.h"
#include "framework/PathLimit.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/shell/ShellFixture.h"

namespace {
// A path under the program's FILES\ folder made as long as asked.
CString PathOfLength(const CString& folder, int length)
{
    CString name = folder + "X";
    const CString ext = ".ZTD";
    return name + CString('A', length - name.GetLength() - ext.GetLength()) + ext;
}

// The refusal's text: short, naming the limit, the path's start and its end.
void ExpectRefusal(const MessageBoxCall& call, const CString& path, int limit)
{
    EXPECT_EQ(UINT(AFX_IDP_PATH_TOO_LONG), call.id);
    EXPECT_LT(call.text.GetLength(), 200) << "the path is shortened in the text";
    CString number;
    number.Format("%d", limit);
    EXPECT_NE(-1, call.text.Find(number)) << call.text.c_str();
    EXPECT_NE(-1, call.text.Find(path.Left(20))) << call.text.c_str();
    EXPECT_NE(-1, call.text.Find(path.Right(20))) << call.text.c_str();
}
}

TEST(PathLimit, APathIsShortenedInItsMiddle)
{
    EXPECT_STREQ("C:\\a.ztd", ShortenedPath("C:\\a.ztd").c_str());
    CString longPath = "C:\\" + CString('B', 1000) + "\\name.ZTD";
    CString shortened = ShortenedPath(longPath, 40);
    EXPECT_EQ(40, shortened.GetLength());
    EXPECT_EQ(0, shortened.Find("C:\\BBB"));
    EXPECT_EQ(shortened.GetLength() - 9, shortened.Find("\\name.ZTD"));
    EXPECT_NE(-1, shortened.Find("..."));
}

TEST_F(ShellFixture, APathTooLongIsRefusedByEveryWayAFileIsOpened)
{
    CString shown = SaveSampleFile("T0000031", "1");
    ASSERT_TRUE(app.OpenDocumentFile(shown));
    const CString files = dir / "FILES\\";
    enum Way { CommandLine, Dropped };
    for (Way way : {CommandLine, Dropped})
        for (int length : {kMaxPathLength + 1, 32767, 40000}) {
            CString path = PathOfLength(files, length);
            MessageBoxScript boxes;
            boxes.Expect(AFX_IDP_PATH_TOO_LONG);
            if (way == CommandLine) EXPECT_EQ(nullptr, app.OpenDocumentFile(path));
            else DropFile(path);
            std::vector<MessageBoxCall> calls = boxes.Calls();
            ASSERT_EQ(1u, calls.size()) << "way " << way << ", " << length << " characters";
            ExpectRefusal(calls[0], path, kMaxPathLength);
            EXPECT_STREQ(shown, doc->GetPathName()) << "the open file stays";
            EXPECT_TRUE(doc->HasForm());
        }

    // At the limit the path is the document's to judge: a file that is not there.
    CString longest = PathOfLength(files, kMaxPathLength);
    MessageBoxScript boxes;
    boxes.Expect(IDS_CANNOT_READ_FILE);
    EXPECT_EQ(nullptr, app.OpenDocumentFile(longest));
    EXPECT_TRUE(boxes.Done());
    EXPECT_STREQ(shown, doc->GetPathName());
}

TEST_F(ShellFixture, TheExportAndImportDialogsRefuseAFolderTooLongForTheirFiles)
{
    CString shown = SaveSampleFile("T0000032", "1");
    ASSERT_TRUE(app.OpenDocumentFile(shown));
    struct Case {
        UINT command;
        UINT dialog;
    } cases[] = {{32775, IDD_EXPORT}, {32774, IDD_IMPORT}};
    for (const Case& c : cases)
        for (int length : {kMaxDataFolderLength + 1, 40000}) {
            CString folder = "C:\\" + CString('F', length - 3);
            MessageBoxScript boxes;
            boxes.Expect(AFX_IDP_PATH_TOO_LONG);
            DialogScript script;
            script.Then(c.dialog, [&](CDialog& dlg) {
                ::SetDlgItemTextA(dlg.m_hWnd, IDC_EXCHANGE_FOLDER, folder);
                dlg.SendMessage(WM_COMMAND, IDOK, 0);
                DialogScript::Cancel(dlg);
            });
            frame->SendMessage(WM_COMMAND, c.command, 0);
            EXPECT_TRUE(script.Done());
            std::vector<MessageBoxCall> calls = boxes.Calls();
            // Nothing after it: no look for the folder, no file copied.
            ASSERT_EQ(1u, calls.size()) << c.command << ", " << length;
            ExpectRefusal(calls[0], folder, kMaxDataFolderLength);
        }
}
