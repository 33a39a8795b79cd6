#include "tests/exchange/ExchangeFixture.h"
#include "tests/common/DialogScript.h"
#include "tests/common/LongFolder.h"
#include "tests/common/ImportOverOpenFile.h"
#include "tests/common/MapItems.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TemplateChoice.h"
#include "tests/common/TestDisks.h"
#include "tests/common/WideText.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/ImportDlg.h"
#include "files/LoginDlg.h"
#include "files/ResultLists.h"
#include "files/TempKeys.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxIds.h"
#include "res/resource.h"
#include <algorithm>
#include <ctime>

namespace {
CString MarkOf(const CString& path)
{
    DataFile file;
    CString system, password;
    return file.ReadBulkHeader(path, system, password) ? password : CString("<unreadable>");
}

std::vector<std::string> IndexLines()
{
    CStringList none, lines;
    SearchIndex(Names::DataIndex, none, lines);
    std::vector<std::string> out;
    for (POSITION p = lines.GetHeadPosition(); p;) out.push_back(lines.GetNext(p).c_str());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Every file of a folder, temporary files included.
int FileCount(const CString& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(folder + "*", &found);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE) return 0;
    do n += !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFileA(h, &found));
    FindClose(h);
    return n;
}

void SaveItems(const CString& path, const char* password,
               std::initializer_list<std::tuple<bool, UINT, const char*>> items)
{
    CDataMap map;
    for (const auto& [fileOnly, byte, text] : items) {
        PutItem(map, fileOnly, byte, 5, 0, text);
    }
    DataFile file;
    ASSERT_TRUE(file.Save(path, SampleSystem::SystemName, password, map, FALSE));
}

const UINT kLongAgo = 1600000000;  // September 2020
}

TEST_F(ExchangeFixture, ImportBackWithTheSamePasswordCopiesTheFilesAsTheyAre)
{
    Store(kStorgatan);
    Store(kKyrkvagen);
    Store(kAngsvagen);
    SetFileModTime(Files(kKyrkvagen.key), kLongAgo);
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunExport([&](CDialog& dlg) {
            SetRadio(dlg, IDC_EXPORT_ALL);
            SetFolder(dlg, disk.Path());
        });
    }
    std::vector<std::string> officeLines = IndexLines();
    UseLaptop();
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(disk.Path().Left(disk.Path().GetLength() - 1), false);
        EXPECT_STREQ("3/0", Counts(boxes.Calls().at(0).text));
    }
    for (const char* key : {kStorgatan.key, kKyrkvagen.key, kAngsvagen.key}) {
        EXPECT_EQ(Bytes(Disk(key)), Bytes(Files(key))) << key;
        EXPECT_EQ(GetFileModTime(Disk(key)), GetFileModTime(Files(key))) << key;
    }
    EXPECT_EQ(kLongAgo, GetFileModTime(Files(kKyrkvagen.key)));
    EXPECT_EQ(officeLines, IndexLines());
    EXPECT_STREQ(GetProgramDir() + Names::FilesDir, theResultLists[kCopiedList].GetHead());
    EXPECT_EQ(officeLines, Sorted(Lines(theResultLists[kCopiedList])));
    EXPECT_TRUE(theResultLists[kNotCopiedList].IsEmpty());
    EXPECT_EQ(3, FileCount(GetProgramDir() + Names::FilesDir));

    // The same diskette again: everything is there already.
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(disk.Path(), false);
        EXPECT_STREQ("0/3", Counts(boxes.Calls().at(0).text));
    }
    EXPECT_STREQ(disk.Path(), theResultLists[kNotCopiedList].GetHead());
    EXPECT_TRUE(theResultLists[kCopiedList].IsEmpty());
    // From FILES\ itself: each file is its own target.
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(GetProgramDir() + Names::FilesDir, true);
        EXPECT_STREQ("0/3", Counts(boxes.Calls().at(0).text));
    }
    // An empty folder, and one that is not there.
    {
        TempDir empty;
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(empty.Path(), false);
        EXPECT_STREQ("0/0", Counts(boxes.Calls().at(0).text));
    }
    MessageBoxScript boxes;
    boxes.Expect(IDS_NO_SUCH_FOLDER).Expect(IDS_NO_SUCH_FOLDER);
    DialogScript script;
    script.Then(IDD_IMPORT, [&](CDialog& dlg) {
        SetFolder(dlg, disk / "saknas");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        SetFolder(dlg, "");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindow(dlg.m_hWnd));
        DialogScript::Cancel(dlg);
    });
    frame->SendMessage(WM_COMMAND, 32774, 0);
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(script.Done());
}

TEST_F(ExchangeFixture, FilesOfAnotherPasswordComeInUnderTheCurrentOneOnceItIsGiven)
{
    // The office's files, and two of installations whose passwords nobody gives.
    Store(kStorgatan);
    Store(kKyrkvagen);
    for (const char* key : {kStorgatan.key, kKyrkvagen.key}) CopyFileA(Files(key), Disk(key), FALSE);
    TempDir strangers;
    Store(kAngsvagen, "ok\xE4nt ett");
    CopyFileA(Files(kAngsvagen.key), strangers / "Q0000030.ZTD", FALSE);
    Store(kAngsvagen, "ok\xE4nt tv\xE5");
    CopyFileA(Files(kAngsvagen.key), strangers / "Q0000040.ZTD", FALSE);
    Store(kAngsvagen);
    CopyFileA(Files(kAngsvagen.key), strangers / "Q0000050.ZTD", FALSE);

    UseLaptop();
    SystemPassword = "b\xE4rbar";
    // Cancelled once: nothing more is asked, and those files stay out.
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(strangers.Path(), false,
                  [](DialogScript& script) { script.Then(IDD_TEMP_KEYS, DialogScript::Cancel); });
        EXPECT_STREQ("0/3", Counts(boxes.Calls().at(0).text));
    }
    EXPECT_EQ(0, FileCount(GetProgramDir() + Names::FilesDir));

    // The office's password given: its files come in re-marked, with every value as it was.
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(disk.Path(), false, [](DialogScript& script) {
            script.Then(IDD_TEMP_KEYS, [](CDialog& dlg) {
                dlg.SetDlgItemText(IDC_TEMP_KEY1, "fel");
                DialogScript::Confirm(dlg);
            });
            script.Then(IDD_TEMP_KEYS, [](CDialog& dlg) {
                dlg.SetDlgItemText(IDC_TEMP_KEY2, "kontoret");
                DialogScript::Confirm(dlg);
            });
        });
        EXPECT_STREQ("2/0", Counts(boxes.Calls().at(0).text));
    }
    for (const char* key : {kStorgatan.key, kKyrkvagen.key}) {
        EXPECT_STREQ("b\xE4rbar", MarkOf(Files(key))) << key;
        EXPECT_EQ(ItemsOf(Disk(key)), ItemsOf(Files(key))) << key;
        EXPECT_EQ(GetFileModTime(Disk(key)), GetFileModTime(Files(key))) << key;
    }
    EXPECT_EQ(2u, IndexLines().size());
}

TEST_F(ExchangeFixture, AStoredInstallationKeepsItsCustomerInformationUnlessItIsToBeReplaced)
{
    UseLaptop();
    CString stored = Files("Q0000070"), laptopPassword = SystemPassword;
    SaveItems(stored, laptopPassword,
              {{false, 0x100, "3"}, {false, 0x400, "bara laptopens enhet"}, {true, 10000, "Lars"},
               {true, 20000, "Laptopens kund"}, {true, 30008, "laptopens anteckning"}});
    SetFileModTime(stored, kLongAgo);
    std::string storedBytes = Bytes(stored);
    // The open document is the stored file: it follows the import.
    ASSERT_TRUE(app.OpenDocumentFile(stored));

    UseOffice();
    CString office = Files("Q0000070");
    SaveItems(office, SystemPassword, {{false, 0x100, "9"}, {false, 0x300, "bara kontorets enhet"},
                                       {true, 10000, "Olle"}, {true, 20000, "Kontorets kund"},
                                       {true, 30000, "kontorets anteckning"}});
    CopyFileA(office, Disk("Q0000070"), FALSE);

    UseLaptop();
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(disk.Path(), false);
        EXPECT_STREQ("1/0", Counts(boxes.Calls().at(0).text));
    }
    // Device settings from the imported file, customer information from the stored one, and
    // what only one of them has.
    std::vector<std::string> merged = {
        "80013880/5/0/Lars",
        "80027100/5/0/Laptopens kund",
        "8003A980/5/0/kontorets anteckning",
        "8003A9C0/5/0/laptopens anteckning",
        "00000800/5/0/9",
        "00001800/5/0/bara kontorets enhet",
        "00002000/5/0/bara laptopens enhet",
    };
    EXPECT_EQ(merged, ItemsOf(stored));
    EXPECT_STREQ(SystemPassword, MarkOf(stored));
    EXPECT_EQ(GetFileModTime(Disk("Q0000070")), GetFileModTime(stored));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ(stored, doc->GetPathName());
    EXPECT_STREQ(FormatDate(GetFileModTime(stored)), doc->GetFileTimeText());
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(disk.Path(), false);
        EXPECT_STREQ("0/1", Counts(boxes.Calls().at(0).text));
    }

    // Replacing: the imported file as it is.
    WriteBytesTo(stored, storedBytes);
    SetFileModTime(stored, kLongAgo);
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(disk.Path(), true);
        EXPECT_STREQ("1/0", Counts(boxes.Calls().at(0).text));
    }
    EXPECT_EQ(Bytes(Disk("Q0000070")), Bytes(stored));
}

TEST_F(ExchangeFixture, ADamagedFileNeverReplacesTheStoredOneAndIsListedAsNotCopied)
{
    const CString password = SystemPassword;
    CString good = Store(kStorgatan);
    std::string damaged = Bytes(good);
    damaged[damaged.size() - 12] ^= 0x20;  // inside the last item: the checksum no longer fits
    UseLaptop();
    struct Case {
        bool stored;
        bool replace;
        const char* mark;
    } cases[] = {
        {true, false, password}, {true, true, password}, {true, true, "annat"}, {false, false, password},
    };
    TempDir junk;
    for (const Case& c : cases) {
        CString path = Files(kStorgatan.key);
        DeleteFileA(path);
        std::string storedBytes;
        if (c.stored) {
            Store(kStorgatan);
            SetFileModTime(path, kLongAgo);
            storedBytes = Bytes(path);
        }
        std::string bad = damaged;
        if (CString(c.mark) != password) {
            // The same damage under another mark (the password field is scrambled too).
            UseOffice();
            CString other = Files("Q0000011");
            Store({"Q0000011", kStorgatan.customer, kStorgatan.userName, kStorgatan.zone, kStorgatan.phone}, c.mark);
            bad = Bytes(other);
            bad[bad.size() - 12] ^= 0x20;
            DeleteFileA(other);
            UseLaptop();
            AddTempKey(c.mark);
        }
        WriteBytesTo(junk / "Q0000010.ZTD", bad);
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(junk.Path(), c.replace);
        EXPECT_STREQ("0/1", Counts(boxes.Calls().at(0).text)) << c.stored << c.replace;
        EXPECT_EQ(c.stored ? storedBytes : "<missing>", Bytes(path)) << c.stored << c.replace;
        ASSERT_EQ(1u, Lines(theResultLists[kNotCopiedList]).size());
        EXPECT_EQ(0u, Lines(theResultLists[kNotCopiedList])[0].find(kStorgatan.key));
        EXPECT_EQ(c.stored ? 1 : 0, FileCount(GetProgramDir() + Names::FilesDir)) << c.stored << c.replace;
    }
}

namespace {
bool HoldsText(const CString& path, const std::string& text)
{
    for (const std::string& item : ItemsOf(path))
        if (item.size() > text.size() && item.compare(item.size() - text.size(), text.size(), text) == 0 &&
            item[item.size() - text.size() - 1] == '/')
            return true;
    return false;
}

Installation WithZone(const Installation& inst, const char* zone)
{
    Installation changed = inst;
    changed.zone = zone;
    return changed;
}
}

// An import that rewrites the file the document shows: shown at once when the document has no
// unsaved edits; with edits the user keeps them (the next save writes them over the import) or
// takes the import. Either way "Spara" writes what is shown.
TEST_F(ExchangeFixture, AnImportOfTheOpenFileIsWhatTheDocumentShowsAndSaves)
{
    for (const ImportOverOpenFile& c : kImportOverOpenFileCases) {
        SCOPED_TRACE(c.what);
        UseOffice();
        Store(WithZone(kStorgatan, "9"));
        ASSERT_TRUE(CopyFileA(Files(kStorgatan.key), Disk(kStorgatan.key), FALSE));
        UseLaptop();
        CString stored = Store(kStorgatan);
        SetFileModTime(stored, kLongAgo);
        ASSERT_TRUE(app.OpenDocumentFile(stored));
        // "Namn", at the zone's address.
        ASSERT_STREQ("3", TextOf(FirstEditbox(doc)));
        CString typed;
        ASSERT_NO_FATAL_FAILURE(c.Edit(doc, '4', typed));
        {
            MessageBoxScript boxes;
            boxes.Expect(IDS_FILES_COPIED);
            c.ExpectQuestion(boxes);
            RunImport(disk.Path(), false);
            EXPECT_TRUE(boxes.Done());
            EXPECT_STREQ("1/0", Counts(boxes.Calls().at(0).text));
        }
        ASSERT_TRUE(HoldsText(stored, "9"));
        const CString shown = c.ExpectShown(doc, stored, "9", typed);
        frame->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        EXPECT_TRUE(HoldsText(stored, shown.str()));
        EXPECT_FALSE(doc->IsModified());
    }
}

// Two templates of the installation's system: the document that follows an import keeps the one
// it shows the file through, without asking again; a choice refused there would leave the old
// values on screen for "Spara" to write back over the import.
TEST_F(ExchangeFixture, AnImportOfTheOpenFileIsShownThroughTheTemplateAlreadyInUse)
{
    UseOffice();
    Store(WithZone(kStorgatan, "9"));
    ASSERT_TRUE(CopyFileA(Files(kStorgatan.key), Disk(kStorgatan.key), FALSE));
    UseLaptop();
    CString forms = GetProgramDir() + Names::FormsDir;
    ASSERT_TRUE(CopyFileA(forms + SampleSystem::TemplateFile, forms + "KD375B.FRM", FALSE));
    ASSERT_TRUE(BuildFormIndex());
    CString stored = Store(kStorgatan);
    SetFileModTime(stored, kLongAgo);
    {
        DialogScript script;
        script.Then(IDD_NEW_FORM, ChooseTemplate(1));
        ASSERT_TRUE(app.OpenDocumentFile(stored));
        EXPECT_TRUE(script.Done());
    }
    const CString shownThrough = doc->GetTemplateFile();
    ASSERT_EQ("3", TextOf(FirstEditbox(doc)));
    MessageBoxScript boxes;
    boxes.Expect(IDS_FILES_COPIED);
    RunImport(disk.Path(), false);
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ("9", TextOf(FirstEditbox(doc)));
    EXPECT_STREQ(shownThrough, doc->GetTemplateFile());
    EXPECT_FALSE(doc->IsModified());
}

// File names ignore case: a diskette's "q0000010.ztd" is the installation Q0000010, stored as
// FILES\Q0000010.ZTD with one index line, whatever an earlier import left in the index.
TEST_F(ExchangeFixture, AFileNamedInLowerCaseComesInUnderItsFileId)
{
    UseOffice();
    Store({kStorgatan.key, "Ny kund", kStorgatan.userName, "9", kStorgatan.phone});
    ASSERT_TRUE(CopyFileA(Files(kStorgatan.key), disk / "q0000010.ztd", FALSE));
    UseLaptop();
    CString stored = Store(kStorgatan);
    SetFileModTime(stored, kLongAgo);
    CString index = GetProgramDir() + Names::IndexDir + Names::DataIndex;
    WriteBytesTo(index, Bytes(index) + "q0000010\tgammal rad\r\n");
    for (bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replaced" : "merged");
        SetFileModTime(stored, kLongAgo);
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(disk.Path(), replace);
        EXPECT_STREQ("1/0", Counts(boxes.Calls().at(0).text));
        std::vector<std::string> lines = IndexLines();
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(0u, lines[0].find("Q0000010\t"));
        EXPECT_NE(std::string::npos, lines[0].find("Ny kund"));
        EXPECT_EQ(lines, Lines(theResultLists[kCopiedList]));
        EXPECT_EQ(1, FileCount(GetProgramDir() + Names::FilesDir));
        EXPECT_TRUE(HoldsText(stored, "9"));
    }
}

// A stored installation never takes the system of a file no template here can show: it would
// not open again. A new installation of such a system comes in as it is.
TEST_F(ExchangeFixture, AFileOfASystemWithoutATemplateHereLeavesTheStoredOneAlone)
{
    UseOffice();
    CString office = Files("Q0000070");
    {
        CDataMap map;
        PutItem(map, false, 0x100, 5, 0, "9");
        ASSERT_TRUE(DataFile().Save(office, "OSTAVIK 2", SystemPassword, map, FALSE));
    }
    ASSERT_TRUE(CopyFileA(office, Disk("Q0000070"), FALSE));
    UseLaptop();
    struct Case {
        bool stored;
        bool replace;
        const char* counts;
    } cases[] = {{true, false, "0/1"}, {true, true, "0/1"}, {false, false, "1/0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << c.replace);
        CString stored = Files("Q0000070");
        DeleteFileA(stored);
        std::string before = "<missing>";
        if (c.stored) {
            SaveItems(stored, SystemPassword, {{false, 0x100, "3"}, {true, 20000, "Laptopens kund"}});
            SetFileModTime(stored, kLongAgo);
            before = Bytes(stored);
        }
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(disk.Path(), c.replace);
        EXPECT_STREQ(c.counts, Counts(boxes.Calls().at(0).text));
        if (c.stored) {
            EXPECT_EQ(before, Bytes(stored));
        } else {
            EXPECT_EQ(Bytes(Disk("Q0000070")), Bytes(stored));
        }
    }
}

namespace {
// A newer Storgatan brought to the laptop twice: on the diskette under the system password, and
// in a folder of strangers under a password of their own, which the laptop knows.
class ImportWrites : public ExchangeFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ExchangeFixture::SetUp());
        UseOffice();
        Store(WithZone(kStorgatan, "9"));
        ASSERT_TRUE(CopyFileA(Files(kStorgatan.key), Disk(kStorgatan.key), FALSE));
        Store(WithZone(kStorgatan, "9"), "annat");
        ASSERT_TRUE(CopyFileA(Files(kStorgatan.key), strangers / "Q0000010.ZTD", FALSE));
        UseLaptop();
        AddTempKey("annat");
    }
    // The three ways the import writes the stored file, and where it finds the newer file for each.
    struct Way {
        const char* what;
        const TempDir& from;
        bool replace;
    };
    std::vector<Way> Ways() const
    {
        return {{"merged", disk, false}, {"copied", disk, true}, {"re-saved", strangers, true}};
    }
    TempDir strangers;
};
}

// Whichever way the import writes the stored file (merged, copied, re-saved under the current
// password), what it wrote is read back first: a write the disk spoiled leaves the stored file
// as it was and is listed as not copied.
TEST_F(ImportWrites, ASpoiledWriteNeverReplacesTheStoredFile)
{
    for (const Way& c : Ways()) {
        SCOPED_TRACE(c.what);
        CString stored = Store(kStorgatan);
        SetFileModTime(stored, kLongAgo);
        const std::string before = Bytes(stored);
        const std::vector<std::string> index = IndexLines();
        {
            SpoilingDisk spoiling;
            MessageBoxScript boxes;
            boxes.Expect(IDS_FILES_COPIED);
            RunImport(c.from.Path(), c.replace);
            EXPECT_STREQ("0/1", Counts(boxes.Calls().at(0).text));
        }
        EXPECT_EQ(before, Bytes(stored));
        EXPECT_TRUE(theResultLists[kCopiedList].IsEmpty());
        ASSERT_EQ(1u, Lines(theResultLists[kNotCopiedList]).size());
        EXPECT_EQ(0u, Lines(theResultLists[kNotCopiedList])[0].find(kStorgatan.key));
        EXPECT_EQ(index, IndexLines());
        EXPECT_EQ(1, FileCount(GetProgramDir() + Names::FilesDir)) << "no temporary file is left";
    }
}

// A stored file marked read-only is never replaced, whichever way the import would write it; the
// summary says why.
TEST_F(ImportWrites, AStoredFileMarkedReadOnlyIsNeverReplaced)
{
    const CString denied = SystemErrorText(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(denied.IsEmpty());
    for (const Way& c : Ways()) {
        SCOPED_TRACE(c.what);
        CString stored = Store(kStorgatan);
        SetFileModTime(stored, kLongAgo);
        ASSERT_TRUE(SetFileAttributesA(stored, FILE_ATTRIBUTE_READONLY));
        const std::string before = Bytes(stored);
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunImport(c.from.Path(), c.replace);
        const CString summary = boxes.Calls().at(0).text;
        EXPECT_STREQ("0/1", Counts(summary));
        EXPECT_EQ(0, summary.Find(denied)) << summary.c_str();
        EXPECT_EQ(before, Bytes(stored));
        EXPECT_NE(0u, GetFileAttributesA(stored) & FILE_ATTRIBUTE_READONLY) << "still read-only";
        SetFileAttributesA(stored, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(1, FileCount(GetProgramDir() + Names::FilesDir)) << "no temporary file is left";
    }
}

// Files that may only be read (a write-protected stick or CD, files marked read-only) are
// imported: the import only reads them.
TEST_F(ExchangeFixture, FilesThatMayOnlyBeReadAreImported)
{
    UseOffice();
    Store(kStorgatan);
    Store(kKyrkvagen);
    for (const char* key : {kStorgatan.key, kKyrkvagen.key}) ASSERT_TRUE(CopyFileA(Files(key), Disk(key), FALSE));
    UseLaptop();
    for (ReadOnlyWay way : kReadOnlyWays) {
        SCOPED_TRACE(NameOf(way));
        for (const char* key : {kStorgatan.key, kKyrkvagen.key}) DeleteFileA(Files(key));
        {
            ReadOnlyFiles readOnly(way, {Disk(kStorgatan.key), Disk(kKyrkvagen.key)});
            MessageBoxScript boxes;
            boxes.Expect(IDS_FILES_COPIED);
            RunImport(disk.Path(), false);
            EXPECT_STREQ("2/0", Counts(boxes.Calls().at(0).text));
        }
        for (const char* key : {kStorgatan.key, kKyrkvagen.key}) EXPECT_EQ(Bytes(Disk(key)), Bytes(Files(key))) << key;
    }
}

// A full disk is named: an import that could not write a file says why before its counts; an
// index that could not be written after the files were is told on its own, with its name.
TEST_F(ImportWrites, AFullDiskIsNamedByTheImport)
{
    const CString full = SystemErrorText(ERROR_DISK_FULL);
    ASSERT_FALSE(full.IsEmpty());
    struct Case {
        const char* what;
        const TempDir& from;
        bool stored;
        int room;  // writes the disk takes whole
        const char* counts;
    } cases[] = {
        {"copied", disk, false, 0, "0/1"},
        {"re-saved", strangers, false, 0, "0/1"},
        {"merged", disk, true, 0, "0/1"},
        {"copied, the index full", disk, false, 1, "1/0"},
        {"merged, the index full", disk, true, 1, "1/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString stored = Files(kStorgatan.key);
        DeleteFileA(stored);
        std::string before = "<missing>";
        if (c.stored) {
            Store(kStorgatan);
            SetFileModTime(stored, kLongAgo);
            before = Bytes(stored);
        }
        const std::vector<std::string> index = IndexLines();
        MessageBoxScript boxes;
        if (c.room) boxes.Expect(IDS_CANNOT_SAVE_FILE);
        boxes.Expect(IDS_FILES_COPIED);
        {
            FullDisk filling(c.room);
            RunImport(c.from.Path(), false);
        }
        ASSERT_TRUE(boxes.Done());
        const CString summary = boxes.Calls().back().text;
        EXPECT_STREQ(c.counts, Counts(summary));
        if (c.room) {
            const CString told = boxes.Calls().front().text;
            EXPECT_EQ(0, told.Find(full)) << told.c_str();
            EXPECT_NE(-1, told.Find(Names::DataIndex)) << told.c_str();
            EXPECT_EQ(0, summary.Find("1 filer")) << "the files were written: " << summary.c_str();
            EXPECT_NE(before, Bytes(stored));
        } else {
            EXPECT_EQ(0, summary.Find(full)) << summary.c_str();
            EXPECT_EQ(before, Bytes(stored));
        }
        EXPECT_EQ(index, IndexLines());
        EXPECT_EQ(c.stored || c.room ? 1 : 0, FileCount(GetProgramDir() + Names::FilesDir));
    }
}

// Every file the import finds is in one of its lists and counts: one whose header does not read,
// and one whose full path (a long name in a folder the dialog takes) is too long to open.
TEST_F(ExchangeFixture, EveryFileFoundIsCopiedOrListedAsNotCopied)
{
    UseOffice();
    Store(kStorgatan);
    Store(kKyrkvagen);
    Store(kAngsvagen);
    UseLaptop();
    const CString from = office.Path() + Names::FilesDir;
    const CString folder = FolderOfLength(disk.Path(), kMaxDataFolderLength - 6);
    const CString longName = "Q0000020 kopia med ett l\xE5ngt namn.ZTD";
    const CString longPath = folder + "\\" + longName;
    ASSERT_GT(longPath.GetLength(), kMaxPathLength);
    // A file to copy, one under a name too long for its folder, one that is no data file, and
    // one whose stored file is not older.
    ASSERT_TRUE(CopyFileA(from + "Q0000010.ZTD", folder + "\\Q0000010.ZTD", FALSE));
    ASSERT_TRUE(CopyFileW(Wide(from + "Q0000020.ZTD").c_str(), Wide(longPath).c_str(), FALSE));
    WriteBytesTo(folder + "\\Q0000099.ZTD", "inte en datafil");
    WriteBytesTo(folder + "\\Q0000098.kopia.ZTD", "inte heller en datafil");
    ASSERT_TRUE(CopyFileA(from + "Q0000030.ZTD", folder + "\\Q0000030.ZTD", FALSE));
    ASSERT_TRUE(CopyFileA(from + "Q0000030.ZTD", Files("Q0000030"), FALSE));

    MessageBoxScript boxes;
    boxes.Expect(IDS_FILES_COPIED);
    RunImport(folder, false);
    DeleteFileW(Wide(longPath).c_str());
    EXPECT_STREQ("1/4", Counts(boxes.Calls().at(0).text));
    std::vector<std::string> copied = Lines(theResultLists[kCopiedList]), notCopied;
    for (const std::string& line : Lines(theResultLists[kNotCopiedList]))
        notCopied.push_back(line.substr(0, line.find('\t')));
    ASSERT_EQ(1u, copied.size());
    EXPECT_EQ(0u, copied[0].find("Q0000010\t"));
    // Each line's key leads back to its own file, whatever dots its name holds.
    EXPECT_EQ(Sorted({"Q0000020 kopia med ett l\xE5ngt namn", "Q0000030", "Q0000098.kopia", "Q0000099"}),
              Sorted(notCopied));
}

TEST(ImportTarget, AStoredFileIsNamedByItsFileId)
{
    struct Case {
        const char* found;
        const char* storedKey;
        const char* target;
    } cases[] = {
        {"q0000010.ztd", "Q0000010", "Q0000010.ZTD"},  // the key the file keeps
        {"kopia.ztd", "Q0000010", "Q0000010.ZTD"},
        {"q0000010.ztd", "", "Q0000010.ZTD"},          // no key: its name in capitals
        {"Q0000010.ZTD", "", "Q0000010.ZTD"},
        {"kund.ztd", "", "kund.ztd"},                  // neither is a file ID
        {"q0000010x.ztd", "", "q0000010x.ztd"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.target, ImportDlg::TargetName(c.found, c.storedKey)) << c.found << " " << c.storedKey;
}
