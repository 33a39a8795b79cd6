// A path longer than the file calls take, from the command line, the shell's open, a dropped file
// or the export and import dialogs: refused at once with the program's own short message, and
// the open document stays as it was.
#include <gtest/gtest.h>
#include <windows.h>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/AfxIds.h"
#include "framework/PathLimit.h"
#include "res/resource.h"
#include "tests/common/CurrentFolder.h"
#include "tests/common/DialogScript.h"
#include "tests/common/LongFolder.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/SampleFolder.h"
#include "tests/common/TempDir.h"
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

// The export's or import's dialog (command, template) with a folder typed and confirmed, then
// cancelled: the boxes that came, one expected.
std::vector<MessageBoxCall> TypeExchangeFolder(CWnd& frame, UINT command, UINT dialog, const CString& folder,
                                               UINT box)
{
    MessageBoxScript boxes;
    boxes.Expect(box);
    DialogScript script;
    script.Then(dialog, [&](CDialog& dlg) {
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_EXCHANGE_FOLDER, folder);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        DialogScript::Cancel(dlg);
    });
    frame.SendMessage(WM_COMMAND, command, 0);
    EXPECT_TRUE(script.Done());
    return boxes.Calls();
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
            std::vector<MessageBoxCall> calls =
                TypeExchangeFolder(*frame, c.command, c.dialog, folder, AFX_IDP_PATH_TOO_LONG);
            // Nothing after it: no look for the folder, no file copied.
            ASSERT_EQ(1u, calls.size()) << c.command << ", " << length;
            ExpectRefusal(calls[0], folder, kMaxDataFolderLength);
        }
}

TEST_F(ShellFixture, ARelativePathIsJudgedByTheFullPathItLeadsTo)
{
    // A program folder of 245 characters: the typed name is short, the file's path is not.
    CString program = FolderOfLength(dir.Path(), 244) + "\\";
    {
        CurrentFolder current(program);
        MessageBoxScript boxes;
        boxes.Expect(AFX_IDP_PATH_TOO_LONG);
        EXPECT_EQ(nullptr, app.OpenDocumentFile("FILES\\T0000045.ZTD"));
        std::vector<MessageBoxCall> calls = boxes.Calls();
        ASSERT_EQ(1u, calls.size());
        ExpectRefusal(calls[0], program + "FILES\\T0000045.ZTD", kMaxPathLength);
    }

    // A program folder of 240: the data file fits, its template's path does not. The template
    // is refused for its length, and not called a file that is no template.
    program = FolderOfLength(dir.Path(), 239) + "\\";
    ASSERT_NO_FATAL_FAILURE(UseSampleFolder(program));
    CDataMap values;
    DataFile data;
    ASSERT_TRUE(data.Save(program + "FILES\\T0000044.ZTD", "LANGT SYSTEM", SystemPassword, values, FALSE));
    ASSERT_TRUE(AddToIndex(Names::FormIndex, "LONGTEMPLATENAME.FRM\tLANGT SYSTEM\tRot"));
    CurrentFolder current(program);
    MessageBoxScript boxes;
    boxes.Expect(AFX_IDP_PATH_TOO_LONG);
    EXPECT_EQ(nullptr, app.OpenDocumentFile("FILES\\T0000044.ZTD"));
    std::vector<MessageBoxCall> calls = boxes.Calls();
    ASSERT_EQ(1u, calls.size()) << "no second message about the same template";
    ExpectRefusal(calls[0], program + "FORMS\\LONGTEMPLATENAME.FRM", kMaxPathLength);
    EXPECT_FALSE(doc->HasForm());
}

TEST_F(ShellFixture, TheExchangeFolderLimitCountsTheFullFolderWithoutItsBackslash)
{
    CString shown = SaveSampleFile("T0000033", "1");
    ASSERT_TRUE(app.OpenDocumentFile(shown));
    // The folders need not be there: a folder that passes the limit is looked for next.
    const CString longest = FolderOfLength(dir.Path(), kMaxDataFolderLength, false);
    const CString tooLong = FolderOfLength(dir.Path(), kMaxDataFolderLength + 1, false);
    // A short name typed in a deep current folder.
    const CString deep = FolderOfLength(dir.Path(), kMaxDataFolderLength - 7);
    CurrentFolder current(deep);
    struct Case {
        CString typed;
        UINT box;
        CString refused;  // the folder the refusal names
    } cases[] = {
        {longest, IDS_NO_SUCH_FOLDER, ""},
        {longest + "\\", IDS_NO_SUCH_FOLDER, ""},
        {tooLong + "\\", AFX_IDP_PATH_TOO_LONG, tooLong},
        {"ABCDEF", IDS_NO_SUCH_FOLDER, ""},
        {"ABCDEFG\\", AFX_IDP_PATH_TOO_LONG, deep + "\\ABCDEFG"},
    };
    const UINT dialogs[][2] = {{32775, IDD_EXPORT}, {32774, IDD_IMPORT}};
    for (const auto& d : dialogs)
        for (const Case& c : cases) {
            SCOPED_TRACE("dialog " + std::to_string(d[1]) + ", folder " + c.typed.str());
            std::vector<MessageBoxCall> calls = TypeExchangeFolder(*frame, d[0], d[1], c.typed, c.box);
            ASSERT_EQ(1u, calls.size());
            EXPECT_EQ(c.box, calls[0].id);
            if (!c.refused.IsEmpty()) ExpectRefusal(calls[0], c.refused, kMaxDataFolderLength);
        }
}

TEST_F(ShellFixture, SavingWhereTheTemporaryFileDoesNotFitSaysWhy)
{
    struct Case {
        int folderLength;  // without the backslash
        const char* name;
        bool saved;
    } cases[] = {
        // The longest folder the system's temporary file takes: 246 characters with its backslash.
        {245, "T0000047.ZTD", true},
        // One more: the folder of an export's longest path (259 characters with the usual name).
        {246, "T0000046.ZTD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString folder = FolderOfLength(dir.Path(), c.folderLength);
        CString path = folder + "\\" + c.name;
        ASSERT_LE(path.GetLength(), kMaxPathLength);
        CString id = CString(c.name).Left(8);
        ASSERT_TRUE(::CopyFileA(SaveSampleFile(id, "1"), path, FALSE));
        std::string before;
        ASSERT_TRUE(TempDir::ReadFile(path, before));
        ASSERT_TRUE(app.OpenDocumentFile(path));
        ASSERT_TRUE(Type(FirstEditbox(doc), '7'));
        MessageBoxScript boxes;
        boxes.Expect(60, IDNO);  // kept in its own folder
        if (!c.saved) boxes.Expect(IDS_FOLDER_TOO_LONG_FOR_SAVE);
        EXPECT_EQ(c.saved, doc->OnFileSave() != FALSE);
        std::vector<MessageBoxCall> calls = boxes.Calls();
        ASSERT_EQ(c.saved ? 1u : 2u, calls.size());
        std::string after;
        ASSERT_TRUE(TempDir::ReadFile(path, after));
        if (c.saved) {
            EXPECT_NE(before, after);
            continue;
        }
        CString cannotSave;
        cannotSave.Format(LoadStr(IDS_CANNOT_SAVE_FILE), path.c_str());
        EXPECT_STREQ(cannotSave + "\n" + LoadStr(IDS_FOLDER_TOO_LONG_FOR_SAVE), calls[1].text);
        EXPECT_EQ(before, after) << "the stored file as it was";
        doc->SetModifiedFlag(FALSE);
    }
}
