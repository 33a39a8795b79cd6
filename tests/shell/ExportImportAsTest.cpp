// "Exportera som..." through the system's save dialog, and "Importera som..." when it cannot
// write or when it rewrites the file the document shows.
#include "tests/shell/ShellFixture.h"
#include "tests/common/DialogScript.h"
#include "tests/common/FileBytes.h"
#include "tests/common/FileDialogDriver.h"
#include "tests/common/ImportOverOpenFile.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TemplateChoice.h"
#include "files/DataFile.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "framework/AfxIds.h"
#include "res/resource.h"

namespace {
const UINT kExportAs = 32847, kImportAs = 32848;

CString gChosen;
CString Chosen(bool) { return gChosen; }

// "Importera som..." of a file named in place of the open dialog.
void ImportAs(MainFrame* frame, const CString& path)
{
    gChosen = path;
    SetFileChooserForTests(&Chosen);
    frame->SendMessage(WM_COMMAND, kImportAs, 0);
    SetFileChooserForTests(nullptr);
}
}

TEST_F(ShellFixture, ExportAsTakesANewNameAndAsksBeforeReplacingAnotherFile)
{
    CString path = SaveSampleFile("T0000041", "0701234567");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    const std::string bytes = Bytes(path);

    // A name that is not there yet: the dialog takes it and the copy is made.
    CString fresh = dir / "LOG\\ny kopia.ztd";
    {
        FileDialogDriver user({fresh});
        frame->SendMessage(WM_COMMAND, kExportAs, 0);
        EXPECT_EQ(1, user.Shown());
        EXPECT_EQ(1, user.Accepted());
        EXPECT_TRUE(user.Boxes().empty()) << user.Boxes().at(0).c_str();
    }
    EXPECT_EQ(bytes, Bytes(fresh));

    // Another file of that name: asked first; "Nej" shows the dialog again, where the user gives up.
    CString other = dir / "LOG\\annan.ztd";
    ASSERT_TRUE(TempDir::WriteFile(other, "annan fil", 9));
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_EXPORT_REPLACE, IDNO);
        FileDialogDriver user({other});
        frame->SendMessage(WM_COMMAND, kExportAs, 0);
        EXPECT_TRUE(boxes.Done());
        EXPECT_NE(-1, boxes.Calls().at(0).text.Find("annan.ztd"));
        EXPECT_EQ(2, user.Shown());
    }
    EXPECT_EQ("annan fil", Bytes(other));
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_EXPORT_REPLACE, IDYES);
        FileDialogDriver user({other});
        frame->SendMessage(WM_COMMAND, kExportAs, 0);
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(1, user.Shown());
    }
    EXPECT_EQ(bytes, Bytes(other));
}

TEST_F(ShellFixture, ExportAsOntoTheOpenFileItselfLeavesItWhole)
{
    CString path = SaveSampleFile("T0000042", "0701234567");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    const std::string bytes = Bytes(path);
    // A copy would bring the time of now; an old time shows that nothing was written.
    ASSERT_TRUE(SetFileModTime(path, 1600000000u));
    // Named otherwise (lower case): the same file all the same. Nothing is asked or copied.
    CString lower = path;
    lower.MakeLower();
    FileDialogDriver user({lower});
    frame->SendMessage(WM_COMMAND, kExportAs, 0);
    EXPECT_EQ(1, user.Shown());
    EXPECT_EQ(1, user.Accepted());
    EXPECT_TRUE(user.Boxes().empty());
    EXPECT_EQ(bytes, Bytes(path));
    EXPECT_EQ(1600000000u, GetFileModTime(path));
}

TEST_F(ShellFixture, AnImportAsThatCannotWriteTheStoredFileSaysSo)
{
    CString stored = SaveSampleFile("T0000043", "0701111111");
    CString diskette = dir / "LOG\\T0000043.ZTD";
    ASSERT_TRUE(CopyFileA(stored, diskette, FALSE));
    // The diskette's file is newer and names the stored one, which another program holds.
    SetFileModTime(stored, 1600000000u);
    const std::string before = Bytes(stored);
    HANDLE held = CreateFileA(stored, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_CANNOT_SAVE_FILE);
        ImportAs(frame, diskette);
        EXPECT_TRUE(boxes.Done());
        EXPECT_NE(-1, boxes.Calls().at(0).text.Find("T0000043.ZTD"));
    }
    CloseHandle(held);
    EXPECT_EQ(before, Bytes(stored));
    EXPECT_FALSE(doc->HasForm()) << "nothing else changes";
}

// The document shows the file an "Importera som..." rewrote: at once when unchanged; with
// unsaved edits the user keeps them (the next save writes them over the import) or takes it.
TEST_F(ShellFixture, AnImportAsOverTheOpenFileIsWhatTheDocumentShowsAndSaves)
{
    int n = 0;
    for (const ImportOverOpenFile& c : kImportOverOpenFileCases) {
        SCOPED_TRACE(c.what);
        CString id;
        id.Format("T00005%d0", n++);
        CString stored = SaveSampleFile(id, "0701111111");
        SetFileModTime(stored, 1600000000u);
        ASSERT_TRUE(app.OpenDocumentFile(stored));
        // "Namn", a text the test changes.
        HWND name = FirstEditbox(doc);
        ASSERT_NE(nullptr, name);
        ::SetWindowTextA(name, "Lagrad");
        doc->OnFileSave();
        SetFileModTime(stored, 1600000000u);
        // The same installation from a diskette, with another name.
        CString diskette = dir / "LOG\\" + id + ".ZTD";
        {
            DataFile file;
            ASSERT_TRUE(file.Load(stored, FALSE));
            for (auto& e : file.GetMap().GetItems())
                if (e.second && CString(e.second->GetText()) == "Lagrad") e.second->SetText("Importerad");
            ASSERT_TRUE(file.Save(diskette, SampleSystem::SystemName, SystemPassword, file.GetMap(), FALSE));
        }
        CString typed;
        ASSERT_NO_FATAL_FAILURE(c.Edit(doc, 'x', typed));
        {
            MessageBoxScript boxes;
            c.ExpectQuestion(boxes);
            ImportAs(frame, diskette);
            EXPECT_TRUE(boxes.Done());
        }
        const CString shown = c.ExpectShown(doc, stored, "Importerad", typed);
        // What "Spara" writes is what the document shows.
        doc->OnFileSave();
        DataFile reread;
        ASSERT_TRUE(reread.Load(stored, FALSE));
        bool found = false;
        for (auto& e : reread.GetMap().GetItems())
            found |= e.second && CString(e.second->GetText()) == shown;
        EXPECT_TRUE(found);
        DeleteFileA(diskette);
    }
}

// The open installation comes back on a diskette under a system without a template here, and
// "Importera som..." rewrites it through the template the user chose for it: the document shows
// the import through that template without asking for one again, so no refusal can leave the old
// values on screen for "Spara" to write back over the import.
TEST_F(ShellFixture, AnImportAsThroughAChosenTemplateIsShownThroughIt)
{
    CString stored = SaveSampleFile("T0000061", "0701111111");
    SetFileModTime(stored, 1600000000u);
    ASSERT_TRUE(app.OpenDocumentFile(stored));
    ::SetWindowTextA(FirstEditbox(doc), "Lagrad");
    doc->OnFileSave();
    SetFileModTime(stored, 1600000000u);
    CString diskette = dir / "LOG\\T0000061.ZTD";
    {
        DataFile file;
        ASSERT_TRUE(file.Load(stored, FALSE));
        for (auto& e : file.GetMap().GetItems())
            if (e.second && CString(e.second->GetText()) == "Lagrad") e.second->SetText("Importerad");
        ASSERT_TRUE(file.Save(diskette, "OSTAVIK 2", SystemPassword, file.GetMap(), FALSE));
    }
    {
        MessageBoxScript boxes;
        boxes.Expect(34, IDYES);
        DialogScript script;
        script.Then(IDD_NEW_FORM, ChooseTemplate());
        ImportAs(frame, diskette);
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(1u, boxes.Calls().size()) << "the template is asked for once";
        EXPECT_TRUE(script.Done());
    }
    EXPECT_STREQ("Importerad", TextOf(FirstEditbox(doc)));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ(SampleSystem::TemplateFile, doc->GetTemplateFile());
    // "Spara" keeps the import, now under the system of the template it is shown through.
    ::SendMessageA(FirstEditbox(doc), WM_CHAR, 'x', 1);
    doc->OnFileSave();
    DataFile reread;
    CString key, system, password;
    ASSERT_TRUE(reread.ReadHeader(stored, key, system, password, FALSE));
    EXPECT_STREQ(SampleSystem::SystemName, system);
    ASSERT_TRUE(reread.Load(stored, FALSE));
    bool found = false;
    for (auto& e : reread.GetMap().GetItems())
        found |= e.second && CString(e.second->GetText()).Find("Importerad") >= 0;
    EXPECT_TRUE(found);
}
