/*
 * Runs the export as a user would, from the menu through the dialog to the closing message, and
 * then compares the files on the diskette with their sources. Each run is judged by four things:
 * the counts in the message, the copied and not-copied lists, the bytes and times of the copies,
 * and the export date kept in the profile. Scripted message boxes must be set up before the
 * command, in the order in which the program will show them. The tests set file times explicitly,
 * because the program decides by them what is newer or changed since a date.
 */
#include "tests/exchange/ExchangeFixture.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TestDisks.h"
#include "files/DataFile.h"
#include "files/ExportDlg.h"
#include "files/ResultLists.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/Profile.h"
#include "res/resource.h"
#include <ctime>

namespace {
CString Today()
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_s(&local, &now);
    char text[16];
    strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Takes calendar numbers as written: year 2025 and month 3 become 125 and 2 in the struct. The
// default hour, noon, keeps a time well away from the day's limits.
UINT LocalTime(int y, int m, int d, int hour = 12)
{
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = hour;
    // Lets mktime find out whether summer time applies; 0 would put summer dates an hour off.
    t.tm_isdst = -1;
    return UINT(mktime(&t));
}

void ExportAllTo(CDialog& dlg, const CString& folder)
{
    SetRadio(dlg, IDC_EXPORT_ALL);
    SetFolder(dlg, folder);
}
}

// The second run matters as much as the first: it shows that the copies were given their sources'
// times.
TEST_F(ExchangeFixture, ExportAllCopiesTheIndexedFilesUnchangedAndASecondRunCopiesNothing)
{
    CString a = Store(kStorgatan), b = Store(kKyrkvagen), c = Store(kAngsvagen);
    // The other two files were written just now, so their times might agree with the copies' by
    // chance; a time from 2024 cannot.
    SetFileModTime(b, LocalTime(2024, 5, 6));
    // A file the index does not list stays at home.
    CopyFileA(a, Files("Q0000099"), FALSE);
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(frame->QueryCommand(32775).m_enabled);
    EXPECT_TRUE(frame->QueryCommand(32774).m_enabled);
    {
        // The block ends this script before the second run sets up its own.
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        RunExport([&](CDialog& dlg) { ExportAllTo(dlg, disk.Path()); });
        ASSERT_TRUE(boxes.Done());
        EXPECT_STREQ("3/0", Counts(boxes.Calls()[0].text));
    }
    for (const char* key : {kStorgatan.key, kKyrkvagen.key, kAngsvagen.key}) {
        EXPECT_EQ(Bytes(Files(key)), Bytes(Disk(key))) << key;
        EXPECT_EQ(GetFileModTime(Files(key)), GetFileModTime(Disk(key))) << key;
    }
    EXPECT_FALSE(FileExists(Disk("Q0000099")));
    // Nothing was left behind, so the remembered date is today's.
    EXPECT_STREQ(Today(), Profile::GetString("", Names::LatestExport));
    // Three files and the folder line at the head.
    ASSERT_EQ(4, theResultLists[kCopiedList].GetCount());
    EXPECT_STREQ(GetProgramDir() + Names::FilesDir, theResultLists[kCopiedList].GetHead());
    // Lines drops the folder, so index 1 is the second file in key order.
    EXPECT_EQ("Q0000020\tKyrkv\xE4gens skola\t0704445566", Lines(theResultLists[kCopiedList])[1]);
    EXPECT_TRUE(theResultLists[kNotCopiedList].IsEmpty());

    // The copies carry the sources' times: nothing is newer the second time.
    MessageBoxScript boxes;
    boxes.Expect(IDS_FILES_COPIED);
    // This time the folder is given without its closing backslash, and must lead to the same
    // files.
    RunExport([&](CDialog& dlg) { ExportAllTo(dlg, disk.Path().Left(disk.Path().GetLength() - 1)); });
    ASSERT_TRUE(boxes.Done());
    EXPECT_STREQ("0/3", Counts(boxes.Calls()[0].text));
    // With nothing copied the list has not even its folder line, while the other one holds the
    // folder and three files.
    EXPECT_TRUE(theResultLists[kCopiedList].IsEmpty());
    EXPECT_EQ(4, theResultLists[kNotCopiedList].GetCount());
}

TEST_F(ExchangeFixture, TheDialogOffersTheLastExportDateAndOnlyWhatExists)
{
    // Opens the dialog, lets check look at it and cancels, so nothing is exported. A failed ASSERT
    // inside check returns only from check, and the dialog is still closed.
    auto look = [&](std::function<void(CDialog&)> check) {
        DialogScript script;
        script.Then(IDD_EXPORT, [check](CDialog& dlg) {
            check(dlg);
            DialogScript::Cancel(dlg);
        });
        frame->SendMessage(WM_COMMAND, 32775, 0);
        EXPECT_TRUE(script.Done());
    };
    // First time: "Alla"; no lists and no file, so neither "Filer i listan" nor "Aktuell".
    look([](CDialog& dlg) {
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dlg.m_hWnd, IDC_EXPORT_ALL));
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dlg.m_hWnd, IDC_EXPORT_CHANGED));
        EXPECT_FALSE(IsWindowEnabled(dlg.GetDlgItem(IDC_EXPORT_LIST)));
        EXPECT_FALSE(IsWindowEnabled(dlg.GetDlgItem(IDC_EXPORT_LISTS)));
        EXPECT_FALSE(IsWindowEnabled(dlg.GetDlgItem(IDC_EXPORT_CURRENT)));
        EXPECT_STREQ("", dlg.GetDlgItemText(IDC_EXCHANGE_FOLDER));
    });
    // A remembered date moves the preselected choice from all files to changed files and fills the
    // date field.
    Profile::WriteString("", Names::LatestExport, "2025-11-03");
    // Two of the lists now have content. The search's list starts directly with a file, the other
    // one with a folder.
    theResultLists[kFoundList].AddTail("Q0000010\tx");
    theResultLists[kNotCopiedList].AddTail("A:\\");
    theResultLists[kNotCopiedList].AddTail("Q0000020");
    look([](CDialog& dlg) {
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dlg.m_hWnd, IDC_EXPORT_ALL));
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dlg.m_hWnd, IDC_EXPORT_CHANGED));
        EXPECT_STREQ("2025-11-03", dlg.GetDlgItemText(IDC_EXPORT_DATE));
        HWND lists = dlg.GetDlgItem(IDC_EXPORT_LISTS);
        EXPECT_TRUE(IsWindowEnabled(lists));
        // Only lists with content are offered: the search's and the not-copied one.
        ASSERT_EQ(2, SendMessageA(lists, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(0, SendMessageA(lists, CB_GETCURSEL, 0, 0));
        char text[32];
        SendMessageA(lists, CB_GETLBTEXT, 0, LPARAM(text));
        EXPECT_STREQ("S\xF6kta", text);
        SendMessageA(lists, CB_GETLBTEXT, 1, LPARAM(text));
        EXPECT_STREQ("Ej kopierade", text);
        // The second entry, at position 1, carries 2. As empty lists are left out, the position
        // cannot tell which list an entry stands for; the item data can.
        EXPECT_EQ(2, SendMessageA(lists, CB_GETITEMDATA, 1, 0));
    });
}

TEST_F(ExchangeFixture, AWrongDateOrFolderKeepsTheDialogOpen)
{
    Store(kStorgatan);
    MessageBoxScript boxes;
    boxes.Expect(IDS_NO_SUCH_FOLDER).Expect(IDS_NO_SUCH_FOLDER).Expect(IDS_BAD_DATE);
    DialogScript script;
    CString missing = disk / "saknas";
    script.Then(IDD_EXPORT, [&](CDialog& dlg) {
        SetRadio(dlg, IDC_EXPORT_CHANGED);
        // The date is wrong from the start, yet the first two refusals concern the folder: the
        // folder is checked before the date.
        dlg.SetDlgItemText(IDC_EXPORT_DATE, "1997-13-01");
        SetFolder(dlg, "");
        // Sends OK directly because the dialog is expected to stay open and take more input.
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        SetFolder(dlg, missing);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        SetFolder(dlg, disk.Path());
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        // Still open after the three refusals.
        EXPECT_TRUE(IsWindow(dlg.m_hWnd));
        DialogScript::Cancel(dlg);
    });
    frame->SendMessage(WM_COMMAND, 32775, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(boxes.Done());
    // A refused export copies nothing and leaves no export date.
    EXPECT_FALSE(FileExists(Disk(kStorgatan.key)));
    EXPECT_STREQ("", Profile::GetString("", Names::LatestExport));
}

TEST(ExportDate, DatesAreReadAsTheirLocalMidnight)
{
    // A year of 0 marks a text that must be refused. Day 30 of February 2025 is accepted and rolls
    // over to 2 March, as that month has 28 days. Years run from 1900 to 2038, and what follows a
    // complete date, as in "1997-12-24-x", is ignored. Zeros in front of 1997 are refused once the
    // text gets too long.
    struct Case {
        const char* text;
        int y, m, d;  // 0: refused with message 54
    } cases[] = {
        {"1997-12-24", 1997, 12, 24}, {"1997-2-3", 1997, 2, 3},     {"1997-12-24-x", 1997, 12, 24},
        {"2025-02-30", 2025, 3, 2},   {"2038-01-01", 2038, 1, 1},   {"1997-02", 0, 0, 0},
        {"1899-12-31", 0, 0, 0},      {"1997-13-01", 0, 0, 0},      {"2039-01-01", 0, 0, 0},
        {"1997-12-32", 0, 0, 0},      {"1997-1a-01", 0, 0, 0},      {" 1997-12-24", 0, 0, 0},
        {"", 0, 0, 0},                {"00000000000001997-1-1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        MessageBoxScript boxes;
        if (!c.y) boxes.Expect(IDS_BAD_DATE);
        // An odd start value, so that a ParseDate that reports success without setting the time is
        // noticed.
        time_t when = 12345;
        BOOL ok = ExportDlg::ParseDate(c.text, when);
        EXPECT_EQ(c.y != 0, ok != FALSE) << c.text;
        EXPECT_TRUE(boxes.Done()) << c.text;
        if (c.y) {
            EXPECT_EQ(time_t(LocalTime(c.y, c.m, c.d, 0)), when) << c.text;
        }
    }
    // Before any file time: every file is later.
    time_t when = 12345;
    // 1960 lies before time 0, and the result is raised to 0 instead of becoming negative.
    EXPECT_TRUE(ExportDlg::ParseDate("1960-06-01", when));
    EXPECT_EQ(0, when);
}

TEST_F(ExchangeFixture, ExportByDateTakesTheFilesChangedFromThatDayOn)
{
    CString a = Store(kStorgatan), b = Store(kKyrkvagen), c = Store(kAngsvagen);
    // The first file is one hour too early, the second falls exactly on midnight of the chosen day
    // and must be included.
    SetFileModTime(a, LocalTime(2025, 3, 9, 23));
    SetFileModTime(b, LocalTime(2025, 3, 10, 0));
    SetFileModTime(c, LocalTime(2025, 3, 11));
    MessageBoxScript boxes;
    boxes.Expect(IDS_FILES_COPIED);
    RunExport([&](CDialog& dlg) {
        SetRadio(dlg, IDC_EXPORT_CHANGED);
        dlg.SetDlgItemText(IDC_EXPORT_DATE, "2025-3-10");
        SetFolder(dlg, disk.Path());
    });
    // Files outside the date are not counted as left behind; they appear in neither number.
    EXPECT_STREQ("2/0", Counts(boxes.Calls().at(0).text));
    EXPECT_FALSE(FileExists(Disk(kStorgatan.key)));
    EXPECT_EQ(Bytes(b), Bytes(Disk(kKyrkvagen.key)));
    EXPECT_EQ(Bytes(c), Bytes(Disk(kAngsvagen.key)));
}

TEST_F(ExchangeFixture, ExportOfTheOpenFileOffersToSaveItFirst)
{
    CString path = Store(kStorgatan);
    // A fixed old time lets the test tell later whether the file was rewritten.
    UINT stored = LocalTime(2025, 1, 2);
    SetFileModTime(path, stored);
    ASSERT_TRUE(app.OpenDocumentFile(path));
    ASSERT_TRUE(doc->HasForm());
    auto exportCurrent = [&](CDialog& dlg) {
        EXPECT_TRUE(IsWindowEnabled(dlg.GetDlgItem(IDC_EXPORT_CURRENT)));
        SetRadio(dlg, IDC_EXPORT_CURRENT);
        SetFolder(dlg, disk.Path());
    };

    // Declined: the file goes as it is stored, and the document keeps its changes.
    doc->SetModifiedFlag(TRUE);
    // Taken before the export, so that the copy can be shown to hold the stored content and not
    // the unsaved document.
    std::string before = Bytes(path);
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_SAVE_BEFORE_EXPORT, IDNO).Expect(IDS_FILES_COPIED);
        RunExport(exportCurrent);
        EXPECT_TRUE(boxes.Done());
        EXPECT_STREQ("1/0", Counts(boxes.Calls().at(1).text));
    }
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(before, Bytes(Disk(kStorgatan.key)));
    EXPECT_EQ(stored, GetFileModTime(Disk(kStorgatan.key)));
    // The folder line and the one exported file.
    ASSERT_EQ(2, theResultLists[kCopiedList].GetCount());
    EXPECT_STREQ(GetProgramDir() + Names::FilesDir, theResultLists[kCopiedList].GetHead());

    // Saved: the copy is the file just written.
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_SAVE_BEFORE_EXPORT, IDYES).Expect(IDS_FILES_COPIED);
        RunExport(exportCurrent);
        EXPECT_TRUE(boxes.Done());
        EXPECT_STREQ("1/0", Counts(boxes.Calls().at(1).text));
    }
    EXPECT_FALSE(doc->IsModified());
    // The save gave the file a new time. That also makes it newer than the copy from the first
    // round, which is therefore replaced.
    EXPECT_NE(stored, GetFileModTime(path));
    EXPECT_EQ(Bytes(path), Bytes(Disk(kStorgatan.key)));
    EXPECT_EQ(GetFileModTime(path), GetFileModTime(Disk(kStorgatan.key)));
    EXPECT_STREQ(path, doc->GetPathName());
}

TEST_F(ExchangeFixture, ExportOfAListTakesItsFilesFromTheFolderAtItsHead)
{
    // What an import left behind: the files it did not take lie on the diskette.
    UseLaptop();
    Store(kKyrkvagen);
    // Files() must be called while the laptop is in use. The office never stores this key, so the
    // diskette is the one place the export can take it from.
    CopyFileA(Files(kKyrkvagen.key), Disk(kKyrkvagen.key), FALSE);
    UseOffice();
    Store(kStorgatan);
    theResultLists[kFoundList].AddTail(CString(kStorgatan.key) + "\tBageriet");
    theResultLists[kNotCopiedList].AddTail(disk.Path());
    theResultLists[kNotCopiedList].AddTail(CString(kKyrkvagen.key) + "\tskola");
    // The diskette is the source here, so the export needs a folder of its own to write to.
    TempDir other;
    auto exportList = [&](int entry) {
        // entry is captured by value: it is a parameter of the outer lambda and is gone by the
        // time the dialog opens.
        return [&, entry](CDialog& dlg) {
            SetRadio(dlg, IDC_EXPORT_LIST);
            SendMessageA(dlg.GetDlgItem(IDC_EXPORT_LISTS), CB_SETCURSEL, WPARAM(entry), 0);
            SetFolder(dlg, other.Path());
        };
    };
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        // Entry 1 is the not-copied list, since the search's list comes first and the copied list
        // is still empty.
        RunExport(exportList(1));
        EXPECT_STREQ("1/0", Counts(boxes.Calls().at(0).text));
    }
    EXPECT_EQ(Bytes(Disk(kKyrkvagen.key)), Bytes(other / "Q0000020.ZTD"));
    // The new list names the folder the file came from, not the one it went to, so it can itself
    // be exported again.
    EXPECT_STREQ(disk.Path(), theResultLists[kCopiedList].GetHead());
    EXPECT_EQ(std::vector<std::string>{"Q0000020\tskola"}, Lines(theResultLists[kCopiedList]));
    // The search's list names files of FILES\; the list of the search itself is never touched.
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_FILES_COPIED);
        // The search's list has no folder line, so its files are looked for in the program's FILES
        // folder.
        RunExport(exportList(0));
        EXPECT_STREQ("1/0", Counts(boxes.Calls().at(0).text));
    }
    EXPECT_EQ(Bytes(Files(kStorgatan.key)), Bytes(other / "Q0000010.ZTD"));
    EXPECT_EQ(1, theResultLists[kFoundList].GetCount());
}

TEST_F(ExchangeFixture, ACopyThatFailsIsRetriedSkippedOrEndsTheRest)
{
    CString a = Store(kStorgatan), b = Store(kKyrkvagen), c = Store(kAngsvagen);
    UINT old = LocalTime(2025, 4, 1);
    // One common time in the past, so that a remembered date of 2025-04-01 can only have come from
    // the files.
    for (const CString& path : {a, b, c}) SetFileModTime(path, old);
    // The index lists a file that is not there: its copy fails with the system's text and 59.
    std::string missing = Bytes(a);
    // Deleted after Store has listed it, and its bytes are kept to put it back later.
    DeleteFileA(a);
    std::vector<int> answers;
    std::vector<UINT> ids;
    // Runs one export with the given answers to the retry question and records the ids of the
    // boxes shown. There must be one answer for each question, as front() of an empty vector is
    // undefined.
    auto run = [&](std::vector<int> script) {
        answers = script;
        ids.clear();
        SetMessageBoxHandler([&](const MessageBoxCall& call) {
            ids.push_back(call.id);
            if (call.id != IDS_COPY_RETRY) return IDOK;
            EXPECT_NE(std::string::npos, std::string(call.text.c_str()).find("Vill du f\xF6rs\xF6ka igen?"));
            int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        RunExport([&](CDialog& dlg) { ExportAllTo(dlg, disk.Path()); });
        // The handler refers to locals of this test and must not stay installed.
        InstallFailingMessageBoxHandler();
    };

    // Cancel: this file and every later one are left, and the next export by date still
    // offers them.
    run({IDCANCEL});
    EXPECT_EQ((std::vector<UINT>{IDS_COPY_RETRY, IDS_FILES_COPIED}), ids);
    EXPECT_FALSE(FileExists(Disk(kKyrkvagen.key)));
    EXPECT_EQ(4, theResultLists[kNotCopiedList].GetCount());
    // The date of the files left behind is remembered instead of today's, so an export from that
    // date finds them.
    EXPECT_STREQ("2025-04-01", Profile::GetString("", Names::LatestExport));

    // No: that file is skipped, the others are copied.
    run({IDNO});
    // Just one question: after No the remaining files go through without another.
    EXPECT_EQ((std::vector<UINT>{IDS_COPY_RETRY, IDS_FILES_COPIED}), ids);
    EXPECT_EQ(Bytes(b), Bytes(Disk(kKyrkvagen.key)));
    EXPECT_EQ(std::vector<std::string>{"Q0000010\tBageriet Storgatan\t0701112233"},
              Lines(theResultLists[kNotCopiedList]));

    // Yes: tried again; the file has come back meanwhile.
    ids.clear();
    SetMessageBoxHandler([&](const MessageBoxCall& call) {
        ids.push_back(call.id);
        // The file is put back before the answer is returned, so the second attempt finds it.
        if (call.id == IDS_COPY_RETRY) WriteBytesTo(a, missing);
        return call.id == IDS_COPY_RETRY ? IDYES : IDOK;
    });
    RunExport([&](CDialog& dlg) { ExportAllTo(dlg, disk.Path()); });
    InstallFailingMessageBoxHandler();
    EXPECT_EQ((std::vector<UINT>{IDS_COPY_RETRY, IDS_FILES_COPIED}), ids);
    EXPECT_EQ(missing, Bytes(Disk(kStorgatan.key)));
}

TEST_F(ExchangeFixture, ADamagedFileIsNotExportedOverAGoodCopyAndIsOfferedAgain)
{
    CString a = Store(kStorgatan), b = Store(kKyrkvagen);
    ASSERT_TRUE(CopyFileA(a, Disk(kStorgatan.key), FALSE));
    // The copy is older than the source will be, so by time alone the damaged file would replace
    // it.
    SetFileModTime(Disk(kStorgatan.key), LocalTime(2025, 1, 1));
    std::string good = Bytes(Disk(kStorgatan.key));
    // A later change went wrong on the way to the disk: the items no longer add up.
    std::string bytes = Bytes(a);
    bytes[bytes.size() - 12] ^= 0x20;
    WriteBytesTo(a, bytes);
    // Must follow the write, which gives the file a new time.
    SetFileModTime(a, LocalTime(2025, 6, 7));
    {
        MessageBoxScript boxes;
        // No retry question is scripted: a damaged file is passed over without asking, and the
        // other file is still copied.
        boxes.Expect(IDS_FILES_COPIED);
        RunExport([&](CDialog& dlg) { ExportAllTo(dlg, disk.Path()); });
        EXPECT_STREQ("1/1", Counts(boxes.Calls().at(0).text));
    }
    EXPECT_EQ(good, Bytes(Disk(kStorgatan.key)));
    ASSERT_EQ(1u, Lines(theResultLists[kNotCopiedList]).size());
    EXPECT_EQ(0u, Lines(theResultLists[kNotCopiedList])[0].find(kStorgatan.key));
    // The damaged file's own date is remembered, so the next export by date offers it again.
    EXPECT_STREQ("2025-06-07", Profile::GetString("", Names::LatestExport));
    // Nothing of a copy is left beside the files.
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(disk / "*", &found);
    int files = 0;
    // Skips directories, among them "." and "..". The two files are the old good copy and the
    // other installation's new one; a leftover temporary file would make three.
    do files += !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFileA(h, &found));
    FindClose(h);
    EXPECT_EQ(2, files);
}

// The file the export copies is the one the save just wrote, also when the save put it into
// "FILES\\" from the folder it was opened from.
TEST_F(ExchangeFixture, TheCurrentFileIsExportedAsItsSaveWroteIt)
{
    CString stored = Store(kStorgatan);
    TempDir elsewhere;
    CString outside = elsewhere / "Q0000010.ZTD";
    // The file is moved, not copied, so FILES has no version of it until the save puts one there.
    ASSERT_TRUE(MoveFileA(stored, outside));
    ASSERT_TRUE(app.OpenDocumentFile(outside));
    doc->SetModifiedFlag(TRUE);
    {
        MessageBoxScript boxes;
        // Yes to box 60 puts the saved file into FILES; the counts are then in the third box,
        // index 2.
        boxes.Expect(IDS_SAVE_BEFORE_EXPORT, IDYES).Expect(60, IDYES).Expect(IDS_FILES_COPIED);
        RunExport([&](CDialog& dlg) {
            SetRadio(dlg, IDC_EXPORT_CURRENT);
            SetFolder(dlg, disk.Path());
        });
        EXPECT_TRUE(boxes.Done());
        EXPECT_STREQ("1/0", Counts(boxes.Calls().at(2).text));
    }
    EXPECT_STREQ(stored, doc->GetPathName());
    // Needed for the next check: if both files were equal, it could not show which of them was
    // exported.
    ASSERT_NE(Bytes(outside), Bytes(stored)) << "the save wrote the template's fields";
    EXPECT_EQ(Bytes(stored), Bytes(Disk(kStorgatan.key)));
    EXPECT_STREQ(GetProgramDir() + Names::FilesDir, theResultLists[kCopiedList].GetHead());
}

TEST_F(ExchangeFixture, AFullDiskIsNamedInTheRetryQuestion)
{
    Store(kStorgatan);
    // Read before the disk is made full, and compared later with the beginning of each question.
    CString full = SystemErrorText(ERROR_DISK_FULL);
    ASSERT_FALSE(full.IsEmpty());
    {
        // This local hides the fixture's diskette of the same name, hence this->disk below. It
        // ends with the block, before the folder is examined.
        FullDisk disk;
        MessageBoxScript boxes;
        // Yes leads to a second failed attempt and a second question; No then gives the file up,
        // and it counts as not copied.
        boxes.Expect(IDS_COPY_RETRY, IDYES).Expect(IDS_COPY_RETRY, IDNO).Expect(IDS_FILES_COPIED);
        RunExport([&](CDialog& dlg) { ExportAllTo(dlg, this->disk.Path()); });
        ASSERT_TRUE(boxes.Done());
        for (int i = 0; i < 2; ++i) EXPECT_EQ(0, boxes.Calls()[i].text.Find(full)) << boxes.Calls()[i].text.c_str();
        EXPECT_STREQ("0/1", Counts(boxes.Calls()[2].text));
    }
    // Nothing of the half-written copies is left on the diskette.
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(disk / "*", &found);
    int files = 0;
    // The diskette should hold no files here, so the search may find nothing; an invalid handle
    // must not reach FindNextFileA or FindClose.
    if (h != INVALID_HANDLE_VALUE) {
        do files += !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (FindNextFileA(h, &found));
        FindClose(h);
    }
    EXPECT_EQ(0, files);
}
