// The search dialog in its real window: searching, the history, the three tabs, the facts of
// the selected file and deleting from each tab.
#include "tests/search/SearchFixture.h"
#include "tests/search/SeekDriver.h"
#include "tests/common/MessageBoxScript.h"
#include "forms/FileId.h"
#include "forms/TextHelpers.h"
#include "framework/AfxIds.h"
#include "tests/common/LongFolder.h"
#include "tests/common/TestDisks.h"
#include <memory>

using namespace Seek;

namespace {
class SeekDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg.ShowWindow(SW_SHOW);
        ASSERT_NE(nullptr, dlg.m_hWnd);
    }
    CString Index() { return CString(Bytes(folder.Index("DATA.ZTI")).c_str()); }
    bool Indexed(const char* key) { return Index().Find(CString("\n") + key) >= 0 || Index().Find(key) == 0; }

    CleanResultLists lists;
    SearchFolder folder;
    SeekDlg dlg;
};
using L = std::vector<std::string>;
}

TEST_F(SeekDialog, IsMadeHiddenWithTheIndexCheckedAndThreeTabs)
{
    SeekDlg hidden;
    EXPECT_FALSE(hidden.IsWindowVisible());
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hidden.m_hWnd, IDC_SEEK_USE_INDEX));
    HWND tabs = hidden.GetDlgItem(IDC_SEEK_TABS);
    ASSERT_EQ(3, int(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)));
    CTabCtrl t;
    t.Attach(tabs);
    EXPECT_STREQ("S\xF6kta", t.GetItemText(0));
    EXPECT_STREQ("Kopierade", t.GetItemText(1));
    EXPECT_STREQ("Ej kopierade", t.GetItemText(2));
    t.Detach();
    EXPECT_EQ(0, hidden.GetShownTab());
    EXPECT_EQ("S\xF6k", hidden.GetWindowText().str());
    // Closing only hides it; what it holds stays.
    hidden.ShowWindow(SW_SHOW);
    Click(hidden, IDCANCEL);
    EXPECT_FALSE(hidden.IsWindowVisible());
    EXPECT_NE(nullptr, hidden.m_hWnd);
}

TEST_F(SeekDialog, ThroughTheIndexListsTheTextsOfTheFilesFoundInSwedishOrder)
{
    folder.Save("B0000010", {"\xD6rebro", "Kund 1"});
    folder.Save("B0000020", {"Zeta", "Kund 2"});
    folder.Save("B0000030", {"\xE5sa", "KUND 3"});
    folder.Save("B0000040", {"\xC4lvsbyn", "kund 4"});
    folder.Save("B0000050", {"Abisko", "Annan"});
    Search(dlg, "KUND");
    EXPECT_EQ(L({"Zeta\tKund 2", "\xE5sa\tKUND 3", "\xC4lvsbyn\tkund 4", "\xD6rebro\tKund 1"}), ListLines(dlg));
    EXPECT_EQ("4", Text(dlg, IDC_SEEK_COUNT));
    EXPECT_EQ(4, theResultLists[kFoundList].GetCount());
    EXPECT_FALSE(Enabled(dlg, IDC_SEEK_OPEN));
    EXPECT_FALSE(Enabled(dlg, IDC_SEEK_DELETE));
    // The whole index line is kept; the list shows what follows the key.
    EXPECT_STREQ("B0000020\tZeta\tKund 2", theResultLists[kFoundList].GetHead());

    Search(dlg, "\xF6REBRO");
    EXPECT_EQ(L({"\xD6rebro\tKund 1"}), ListLines(dlg));
    // An empty text lists every file of the index.
    Search(dlg, "");
    EXPECT_EQ(5u, ListLines(dlg).size());
    EXPECT_EQ("5", Text(dlg, IDC_SEEK_COUNT));
}

TEST_F(SeekDialog, QuotedPhrasesKeepTheirBlanksAndDoubledQuotes)
{
    folder.Save("B0000010", {"Kalle \"Kula\" Anka", "Ankeborg"});
    folder.Save("B0000020", {"Kula Kalle"});
    Search(dlg, "\"kalle \"\"kula\"\"\" ankeborg");
    EXPECT_EQ(L({"Kalle \"Kula\" Anka\tAnkeborg"}), ListLines(dlg));
    Search(dlg, "\"kula kalle\"");
    EXPECT_EQ(L({"Kula Kalle"}), ListLines(dlg));
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_NO_FILES_FOUND);
        Search(dlg, "\"kalle kula\"");
        EXPECT_TRUE(boxes.Done());
    }
    EXPECT_EQ(L{}, ListLines(dlg));
    EXPECT_EQ("0", Text(dlg, IDC_SEEK_COUNT));
    // Two quotes alone are an empty word, which every line holds.
    Search(dlg, "\"\"");
    EXPECT_EQ(2u, ListLines(dlg).size());
}

TEST_F(SeekDialog, AnUnclosedQuoteIsReportedAndTheWordsBeforeItAreSearched)
{
    folder.Save("B0000010", {"Kalle Anka", "Ankeborg"});
    folder.Save("B0000020", {"Kajsa Anka"});
    MessageBoxScript boxes;
    boxes.Expect(IDS_QUOTE_MISSING);
    Search(dlg, "anka kalle \"ankeborg x");
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_STREQ("Avslutande citattecken saknas.\n\nFunna s\xF6kord:\nanka\nkalle\n", boxes.Calls()[0].text);
    EXPECT_EQ(L({"Kalle Anka\tAnkeborg"}), ListLines(dlg));
}

TEST_F(SeekDialog, WithoutTheIndexAsksFirstAndSearchesEveryValue)
{
    folder.Save("B0000010", {"Kalle Anka"}, {"Storgatan 1"});
    folder.Save("B0000020", {"Kajsa Anka"}, {"Lillgatan 2"});
    Search(dlg, "kajsa");
    ASSERT_EQ(L({"Kajsa Anka"}), ListLines(dlg));
    UseIndex(dlg, false);
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_SEARCH_NO_INDEX, IDNO);
        Search(dlg, "storgatan");
        EXPECT_TRUE(boxes.Done());
    }
    // Declined: nothing changed, not even the history.
    EXPECT_EQ(L({"Kajsa Anka"}), ListLines(dlg));
    EXPECT_EQ(L({"kajsa"}), History(dlg));
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_SEARCH_NO_INDEX, IDYES);
        Search(dlg, "STORGATAN");
        EXPECT_TRUE(boxes.Done());
    }
    EXPECT_EQ(L({"Kalle Anka"}), ListLines(dlg));
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_SEARCH_NO_INDEX, IDYES).Expect(IDS_NO_FILES_FOUND);
        Search(dlg, "\"gatan 2\" kalle");
        EXPECT_TRUE(boxes.Done());
    }
    EXPECT_EQ(L{}, ListLines(dlg));
}

TEST_F(SeekDialog, TheHistoryKeepsTheFiveNewestDifferentSearches)
{
    MessageBoxScript boxes;
    for (int i = 0; i < 7; ++i) boxes.Expect(IDS_NO_FILES_FOUND);
    for (const char* text : {"ett", "tv\xE5", "tre", "fyra", "fem"}) Search(dlg, text);
    EXPECT_EQ(L({"fem", "fyra", "tre", "tv\xE5", "ett"}), History(dlg));
    // An older search again, in other case: it stays where it is.
    Search(dlg, "TV\xC5");
    EXPECT_EQ(L({"fem", "fyra", "tre", "tv\xE5", "ett"}), History(dlg));
    Search(dlg, "sex");
    EXPECT_EQ(L({"sex", "fem", "fyra", "tre", "tv\xE5"}), History(dlg));
    EXPECT_TRUE(boxes.Done());
}

TEST_F(SeekDialog, TheTabsShowTheCopyListsWithoutTheirFolder)
{
    folder.Save("B0000010", {"Kalle Anka"});
    CString away = folder.Path() + "UT\\";
    theResultLists[kCopiedList].AddTail(away);
    theResultLists[kCopiedList].AddTail("C0000010\tKopierad\t1");
    theResultLists[kNotCopiedList].AddTail(away);
    theResultLists[kNotCopiedList].AddTail("C0000020");
    ShowTab(dlg, 1);
    EXPECT_EQ(1, dlg.GetShownTab());
    EXPECT_EQ(L({"Kopierad\t1"}), ListLines(dlg));
    // A search on another tab fills the found list without showing it.
    Search(dlg, "kalle");
    EXPECT_EQ(L({"Kopierad\t1"}), ListLines(dlg));
    EXPECT_EQ(1, theResultLists[kFoundList].GetCount());
    // A line without texts (a file that could not be read) names its file.
    ShowTab(dlg, 2);
    EXPECT_EQ(L({"C0000020.ZTD"}), ListLines(dlg));
    // An export or import rebuilt the lists: the tab shown follows.
    theResultLists[kNotCopiedList].AddTail("C0000030\tNy");
    dlg.RefreshCopyLists();
    EXPECT_EQ(L({"C0000020.ZTD", "Ny"}), ListLines(dlg));
    ShowTab(dlg, 0);
    EXPECT_EQ(L({"Kalle Anka"}), ListLines(dlg));
    // On the found tab the copy lists' refresh changes nothing.
    theResultLists[kFoundList].RemoveAll();
    dlg.RefreshCopyLists();
    EXPECT_EQ(L({"Kalle Anka"}), ListLines(dlg));
}

TEST_F(SeekDialog, TheSelectedFileShowsItsFacts)
{
    CString key = MakeFileId(1700000000u, 'Q');
    CString path = folder.Save(key, {"Kalle Anka"});
    ASSERT_TRUE(SetFileModTime(path, 1750000000u));
    // A file named otherwise than by a file ID: no creation date or computer.
    folder.Save("B00000109", {"Namnet \xE4r l\xE5ngt"});
    Search(dlg, "");
    ASSERT_EQ(L({"Kalle Anka", "Namnet \xE4r l\xE5ngt"}), ListLines(dlg));
    Select(dlg, 0);
    EXPECT_EQ(FormatDate(1700000000u).str(), Text(dlg, IDC_SEEK_CREATED));
    EXPECT_EQ("Q", Text(dlg, IDC_SEEK_COMPUTER));
    EXPECT_EQ(FormatDate(1750000000u).str(), Text(dlg, IDC_SEEK_CHANGED));
    EXPECT_EQ("KD 375", Text(dlg, IDC_SEEK_SYSTEM));
    EXPECT_EQ((key + ".ZTD").str(), Text(dlg, IDC_SEEK_FILE_NAME));
    EXPECT_TRUE(Enabled(dlg, IDC_SEEK_OPEN));
    EXPECT_TRUE(Enabled(dlg, IDC_SEEK_DELETE));
    // Selecting with the keys: the list keeps the focus.
    ::SetFocus(dlg.GetDlgItem(IDC_SEEK_LIST));
    Select(dlg, 1);
    EXPECT_EQ(dlg.GetDlgItem(IDC_SEEK_LIST), ::GetFocus());
    EXPECT_EQ("", Text(dlg, IDC_SEEK_CREATED));
    EXPECT_EQ("", Text(dlg, IDC_SEEK_COMPUTER));
    EXPECT_EQ("B00000109.ZTD", Text(dlg, IDC_SEEK_FILE_NAME));

    // A header that does not read: its message, then nothing shown and nothing to press.
    WriteBytes(path, "not a data file");
    MessageBoxScript boxes;
    boxes.Expect(IDS_NOT_DATA_FILE);
    Select(dlg, 0);
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(dlg.GetDlgItem(IDC_SEEK_LIST), ::GetFocus());
    for (int id : {IDC_SEEK_CREATED, IDC_SEEK_COMPUTER, IDC_SEEK_CHANGED, IDC_SEEK_SYSTEM, IDC_SEEK_FILE_NAME})
        EXPECT_EQ("", Text(dlg, id)) << id;
    EXPECT_FALSE(Enabled(dlg, IDC_SEEK_OPEN));
    EXPECT_FALSE(Enabled(dlg, IDC_SEEK_DELETE));
}

TEST_F(SeekDialog, DeletingFromTheFoundTabRemovesFileIndexLineAndListLine)
{
    CString a = folder.Save("B0000010", {"Anna"});
    CString b = folder.Save("B0000020", {"Bengt"});
    Search(dlg, "");
    Select(dlg, 1);
    // While its question is up the dialog takes no other click.
    std::vector<UINT> asked;
    bool enabledWhileAsked = true;
    SetMessageBoxHandler([&](const MessageBoxCall& call) {
        asked.push_back(call.id);
        enabledWhileAsked = dlg.IsWindowEnabled() != FALSE;
        return IDNO;
    });
    Click(dlg, IDC_SEEK_DELETE);
    InstallFailingMessageBoxHandler();
    EXPECT_EQ(std::vector<UINT>{IDS_DELETE_QUESTION}, asked);
    EXPECT_FALSE(enabledWhileAsked);
    EXPECT_TRUE(dlg.IsWindowEnabled());
    EXPECT_TRUE(FileExists(b));
    EXPECT_EQ(2u, ListLines(dlg).size());
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_DELETE_QUESTION, IDYES).Expect(IDS_FILE_DELETED);
        Click(dlg, IDC_SEEK_DELETE);
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), boxes.Calls()[0].type);
    }
    EXPECT_FALSE(FileExists(b));
    EXPECT_TRUE(FileExists(a));
    EXPECT_EQ(L({"Anna"}), ListLines(dlg));
    EXPECT_EQ(L({"B0000010"}), Keys(theResultLists[kFoundList]));
    EXPECT_STREQ("B0000010\tAnna\r\n", Index());
    EXPECT_EQ("1", Text(dlg, IDC_SEEK_COUNT));
    EXPECT_FALSE(Enabled(dlg, IDC_SEEK_DELETE));
    EXPECT_EQ(dlg.GetDlgItem(IDC_SEEK_LIST), ::GetFocus());
}

TEST_F(SeekDialog, DeletingFromTheCopyTabsRemovesTheIndexLineOnlyForTheStoredFile)
{
    CString stored = folder.Save("B0000010", {"Anna"});
    folder.Save("B0000020", {"Bengt"});
    // An export folder holding a copy of the stored file, under the same key.
    CString away = folder.Path() + "UT\\";
    ASSERT_TRUE(::CreateDirectoryA(away, nullptr));
    ASSERT_TRUE(::CopyFileA(stored, away + "B0000010.ZTD", FALSE));
    theResultLists[kNotCopiedList].AddTail(away);
    theResultLists[kNotCopiedList].AddTail("B0000010\tAnna");
    theResultLists[kCopiedList].AddTail(folder.Files(""));
    theResultLists[kCopiedList].AddTail("B0000020\tBengt");

    ShowTab(dlg, 2);
    Select(dlg, 0);
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_DELETE_QUESTION, IDYES).Expect(IDS_FILE_DELETED);
        Click(dlg, IDC_SEEK_DELETE);
        EXPECT_TRUE(boxes.Done());
    }
    EXPECT_FALSE(FileExists(away + "B0000010.ZTD"));
    EXPECT_TRUE(FileExists(stored));
    EXPECT_TRUE(Indexed("B0000010"));
    EXPECT_EQ(1, theResultLists[kNotCopiedList].GetCount());
    EXPECT_EQ(L{}, ListLines(dlg));

    // On "Kopierade" with the files' own folder the stored file and its line go; the list
    // keeps its folder element.
    ShowTab(dlg, 1);
    Select(dlg, 0);
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_DELETE_QUESTION, IDYES).Expect(IDS_FILE_DELETED);
        Click(dlg, IDC_SEEK_DELETE);
        EXPECT_TRUE(boxes.Done());
    }
    EXPECT_FALSE(FileExists(folder.Files("B0000020.ZTD")));
    EXPECT_FALSE(Indexed("B0000020"));
    EXPECT_TRUE(Indexed("B0000010"));
    ASSERT_EQ(1, theResultLists[kCopiedList].GetCount());
    EXPECT_STREQ(folder.Files(""), theResultLists[kCopiedList].GetHead());
    EXPECT_EQ("0", Text(dlg, IDC_SEEK_COUNT));
}

// A deletion refused, or taken by a folder that keeps the file, is told with its reason; the file
// stays listed and indexed, so the search still finds it.
TEST_F(SeekDialog, AFileThatCannotBeDeletedStaysListedAndIndexed)
{
    enum Hold { InUse, ReadOnly, Protected, Kept };
    struct Case {
        const char* what;
        Hold hold;
        DWORD reason;  // 0: the file stayed although the system took the deletion
    } cases[] = {
        {"held open by another program", InUse, ERROR_SHARING_VIOLATION},
        {"marked read-only", ReadOnly, ERROR_ACCESS_DENIED},
        {"on a write-protected medium", Protected, ERROR_WRITE_PROTECT},
        {"kept by its folder", Kept, 0},
    };
    CString path = folder.Save("B0000010", {"Anna"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Search(dlg, "");
        Select(dlg, 0);
        HANDLE held = c.hold == InUse ? ::CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                      : INVALID_HANDLE_VALUE;
        if (c.hold == ReadOnly) {
            ASSERT_TRUE(::SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
        }
        {
            std::unique_ptr<WriteProtectedFolder> stick(c.hold == Protected ? new WriteProtectedFolder(folder.Files(""))
                                                                             : nullptr);
            std::unique_ptr<KeepingDisk> keeping(c.hold == Kept ? new KeepingDisk : nullptr);
            MessageBoxScript boxes;
            boxes.Expect(IDS_DELETE_QUESTION, IDYES).Expect(IDS_FILE_NOT_DELETED);
            Click(dlg, IDC_SEEK_DELETE);
            ASSERT_TRUE(boxes.Done());
            const CString told = c.reason ? SystemErrorText(c.reason) + "Filen har inte raderats."
                                          : CString("Filen har inte raderats.\nFilen finns kvar i katalogen efter raderingen.");
            EXPECT_STREQ(told, boxes.Calls()[1].text);
        }
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
        ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        EXPECT_TRUE(FileExists(path));
        EXPECT_TRUE(Indexed("B0000010"));
        EXPECT_EQ(L({"Anna"}), ListLines(dlg));
        EXPECT_EQ(1, theResultLists[kFoundList].GetCount());
    }
}

// A file that may only be read (marked read-only, on a write-protected medium) shows its facts.
TEST_F(SeekDialog, AFileThatMayOnlyBeReadShowsItsFacts)
{
    CString path = folder.Save("B0000010", {"Anna"});
    for (ReadOnlyWay way : kReadOnlyWays) {
        SCOPED_TRACE(NameOf(way));
        ReadOnlyFiles readOnly(way, {path});
        Search(dlg, "anna");
        Select(dlg, 0);
        EXPECT_EQ("KD 375", Text(dlg, IDC_SEEK_SYSTEM));
        EXPECT_EQ("B0000010.ZTD", Text(dlg, IDC_SEEK_FILE_NAME));
        EXPECT_TRUE(Enabled(dlg, IDC_SEEK_OPEN));
    }
}

// Every line names its file, and selecting one whose file cannot be read tells why: a key no
// file may have ("CON"), a file that is no data file, a name too long for its folder.
TEST_F(SeekDialog, SelectingAFileThatCannotBeReadTellsWhy)
{
    // A folder an import takes, where a long name no longer fits within the path limit.
    CString away = FolderOfLength(folder.Path(), kMaxDataFolderLength - 6) + "\\";
    WriteBytes(away + "Q0000099.ZTD", "inte en datafil");
    const CString longKey = "Q0000020 kopia med ett l\xE5ngt namn";
    ASSERT_GT((away + longKey + ".ZTD").GetLength(), kMaxPathLength);
    theResultLists[kNotCopiedList].AddTail(away);
    theResultLists[kNotCopiedList].AddTail("Q0000099");
    theResultLists[kNotCopiedList].AddTail(longKey);
    WriteBytes(folder.Index("DATA.ZTI"), "CON\tKalle\r\n");

    struct Case {
        const char* what;
        int tab, row;
        UINT told;
        CString text;  // empty: not looked at
    } cases[] = {
        {"a device name", 0, 0, IDS_NOT_A_FILE_NAME,
         "Kan inte l\xE4sa filen.\nfil: " + folder.Files("CON.ZTD") + "\nWindows till\xE5ter inte namnet som filnamn."},
        {"no data file", 2, 0, IDS_NOT_DATA_FILE, ""},
        {"a name too long for its folder", 2, 1, AFX_IDP_PATH_TOO_LONG, ""},
    };
    Search(dlg, "");
    ShowTab(dlg, 2);
    EXPECT_EQ(L({"Q0000099.ZTD", (longKey + ".ZTD").str()}), ListLines(dlg));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowTab(dlg, c.tab);
        MessageBoxScript boxes;
        boxes.Expect(c.told);
        Select(dlg, c.row);
        ASSERT_TRUE(boxes.Done());
        if (!c.text.IsEmpty()) {
            EXPECT_STREQ(c.text, boxes.Calls()[0].text);
        }
        EXPECT_FALSE(Enabled(dlg, IDC_SEEK_OPEN));
        EXPECT_FALSE(Enabled(dlg, IDC_SEEK_DELETE));
    }
}

TEST_F(SeekDialog, TabStopsMakeRoomForTheWidestColumn)
{
    folder.Save("B0000010", {"a", "b"});
    Search(dlg, "");
    HWND list = dlg.GetDlgItem(IDC_SEEK_LIST);
    int narrow = int(::SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
    EXPECT_GT(narrow, 0);
    folder.Save("B0000020", {"a", "En mycket l\xE5ng text i andra kolumnen"});
    Search(dlg, "");
    int wide = int(::SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
    EXPECT_GT(wide, narrow + 100);
}

// File names ignore case: a line keyed "b0000100" names B0000100.ZTD. Deleting the file through
// either line leaves no line naming it, neither in the index nor in any list of its folder, so
// nothing listed leads to a file that is gone.
TEST_F(SeekDialog, DeletingAFileRemovesEveryLineThatNamesIt)
{
    struct Case {
        const char* what;
        int tab;
        int selected;
    } cases[] = {
        {"found, its own line", kFoundList, 0},
        {"found, its twin", kFoundList, 1},
        {"copied, its twin", kCopiedList, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString path = folder.Save("B0000100", {"Anna"});
        folder.Save("B0000200", {"Bengt"});
        // What an import that named the file in lower case left in the index.
        WriteBytes(folder.Index("DATA.ZTI"), Bytes(folder.Index("DATA.ZTI")) + "b0000100\tAnna gammal\r\n");
        CStringList& copied = theResultLists[kCopiedList];
        copied.RemoveAll();
        for (const char* line : {"B0000100\tAnna", "b0000100\tAnna gammal", "B0000200\tBengt"})
            copied.AddTail(line);
        copied.AddHead(folder.Files(""));
        ShowTab(dlg, kFoundList);
        Search(dlg, "");
        ShowTab(dlg, c.tab);
        ASSERT_EQ(L({"Anna", "Anna gammal", "Bengt"}), ListLines(dlg));
        Select(dlg, c.selected);
        {
            MessageBoxScript boxes;
            boxes.Expect(IDS_DELETE_QUESTION, IDYES).Expect(IDS_FILE_DELETED);
            Click(dlg, IDC_SEEK_DELETE);
            EXPECT_TRUE(boxes.Done());
        }
        EXPECT_FALSE(FileExists(path));
        EXPECT_STREQ("B0000200\tBengt\r\n", Index());
        EXPECT_EQ(L({"Bengt"}), ListLines(dlg));
        EXPECT_EQ("1", Text(dlg, IDC_SEEK_COUNT));
        EXPECT_EQ(L({"B0000200"}), Keys(theResultLists[kFoundList]));
        EXPECT_EQ(L({folder.Files("").str(), "B0000200"}), Keys(copied));
    }
}
