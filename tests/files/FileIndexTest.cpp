/*
 * Checks the tab-separated index files DATA.ZTI and FORM.ZTI by adding, removing, searching,
 * batching and rebuilding lines, then comparing what is stored on disk. A test first builds a
 * ProgramFolder, which redirects the program to a temporary folder. The index functions take an
 * index name and find the file through that shared setting, so the folder has to exist before the
 * first call and outlive the last. Failures are provoked with held handles, a file mapping and
 * simulated disks. Where a message is due, a MessageBoxScript is told the expected id before the
 * call, and its record can be read afterwards.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/IndexBatch.h"
#include "forms/TextHelpers.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TestDisks.h"
#include "tests/files/FilesFixture.h"

namespace {
// Appends in argument order, so results can be compared with the list as written. An empty
// argument gives an empty list, which SearchIndex takes as "no condition".
CStringList Words(std::initializer_list<const char*> words)
{
    CStringList list;
    for (const char* w : words) list.AddTail(w);
    return list;
}

std::vector<std::string> Lines(const CStringList& list)
{
    std::vector<std::string> out;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p).str());
    return out;
}

// Starts from an empty result list each time, because SearchIndex appends to what it is given. The
// lines come back whole, key included, although the key takes no part in the match.
std::vector<std::string> Search(std::initializer_list<const char*> words)
{
    CStringList results;
    EXPECT_TRUE(SearchIndex(Names::DataIndex, Words(words), results));
    return Lines(results);
}

// The lines of an index file as stored, each without its CR LF.
std::vector<std::string> StoredLines(const CString& path)
{
    std::string bytes = Bytes(path);
    std::vector<std::string> out;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        EXPECT_NE(std::string::npos, end) << "line without CR LF";
        // EXPECT_NE records the failure but does not stop the loop. Without this break, npos + 2
        // would wrap round to 1 and the scan would start over at the second byte, again and again.
        if (end == std::string::npos) break;
        out.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Takes the place of the real header reader in BuildFormIndexWith, so the template files need no
// valid content. The result depends on the file name alone: "KD375.FRM" gives the system "System
// KD375", and a name that begins with "BAD" is a header that does not read.
BOOL FakeHeader(const CString& path, CString& systemName, CString& rootLabel)
{
    // Without a backslash ReverseFind gives -1, so Mid(0) takes the whole path as the title.
    CString title = path.Mid(path.ReverseFind('\\') + 1);
    if (title.Find("BAD") == 0) return FALSE;
    systemName = "System " + title.Left(title.Find('.'));
    // The line feed is deliberate: copied as it is into the index, it would split the entry into
    // two lines.
    rootLabel = "Rot\nlabel";
    return TRUE;
}
}

TEST(FileIndex, AddReplacesTheLineOfTheSameKeyAtTheEnd)
{
    ProgramFolder folder;
    ASSERT_TRUE(AddToIndex(Names::DataIndex, "K1\ta"));
    ASSERT_TRUE(AddToIndex(Names::DataIndex, "K2\tb"));
    ASSERT_TRUE(AddToIndex(Names::DataIndex, "K3"));
    // The old K1 line goes and the new one is appended, so K1 moves behind K3. The LF inside the
    // text is dropped, as it would end the line early; the lone CR ends no line and stays, which
    // gives "cd\re".
    ASSERT_TRUE(AddToIndex(Names::DataIndex, "K1\tc\nd\re"));
    EXPECT_EQ((std::vector<std::string>{"K2\tb", "K3", "K1\tcd\re"}), StoredLines(folder.Index("DATA.ZTI")));
    // A key names a file, and file names ignore case: "k1" is the file of "K1".
    ASSERT_TRUE(AddToIndex(Names::DataIndex, "k1\tx"));
    EXPECT_EQ((std::vector<std::string>{"K2\tb", "K3", "k1\tx"}), StoredLines(folder.Index("DATA.ZTI")));
    // "\xE5" and "\xC5" are one letter in two cases, as in file names.
    ASSERT_TRUE(AddToIndex(Names::DataIndex, "\xE5\ty"));
    ASSERT_TRUE(AddToIndex(Names::DataIndex, "\xC5\tz"));
    EXPECT_EQ((std::vector<std::string>{"K2\tb", "K3", "k1\tx", "\xC5\tz"}), StoredLines(folder.Index("DATA.ZTI")));
}

TEST(FileIndex, RemoveTakesEveryLineThatNamesTheFile)
{
    ProgramFolder folder;
    // Lines an older program left: one file under two spellings, and a repeated key.
    WriteBytes(folder.Index("DATA.ZTI"), "A\t1\r\nB\t2\r\na\t3\r\nC\r\nA\t4\r\n");
    // Both "A" lines and the "a" line go in one call, while B and C keep their order.
    EXPECT_TRUE(RemoveFromIndex(Names::DataIndex, "A"));
    EXPECT_EQ("B\t2\r\nC\r\n", Bytes(folder.Index("DATA.ZTI")));
    EXPECT_TRUE(RemoveFromIndex(Names::DataIndex, "c"));
    EXPECT_EQ("B\t2\r\n", Bytes(folder.Index("DATA.ZTI")));
    // Absent keys change nothing, not even a file written by someone else.
    WriteBytes(folder.Index("DATA.ZTI"), "X\t1\nY\t2");
    EXPECT_FALSE(RemoveFromIndex(Names::DataIndex, "Z"));
    // A key ends at the first tab, so a whole line passed as the key equals none of the stored
    // keys.
    EXPECT_FALSE(RemoveFromIndex(Names::DataIndex, "X\t1"));
    // The bare LF and the unended last line are still there. Lines the index code writes end in CR
    // LF, so this shows that the file was not rewritten at all.
    EXPECT_EQ("X\t1\nY\t2", Bytes(folder.Index("DATA.ZTI")));
}

TEST(FileIndex, SearchMatchesEveryWordInTheTextAfterTheKey)
{
    ProgramFolder folder;
    WriteBytes(folder.Index("DATA.ZTI"),
               "Q0000010\t\xC5sa Lind\tStorgatan 1\r\n"
               "Q0000020\t\xE4ngelholm\tlarm\r\n"
               "Q0000030\r\n"
               "LARM0000\tcentral\r\n"
               "Q0000040\tSt\xF6rning \xF6vre plan\r\n");
    // With no words there is nothing to fail, so even Q0000030, which has no text after its key,
    // is a hit.
    EXPECT_EQ(5u, Search({}).size());
    // An empty word is contained in any text, also in the empty one of Q0000030.
    EXPECT_EQ(5u, Search({""}).size());
    EXPECT_EQ((std::vector<std::string>{"Q0000010\t\xC5sa Lind\tStorgatan 1"}), Search({"\xE5SA"}));
    EXPECT_EQ((std::vector<std::string>{"Q0000020\t\xE4ngelholm\tlarm"}), Search({"\xC4NGEL"}));
    // Words are looked for independently: the first one given stands after the second in the line,
    // and each may be just a part of a word. Case is ignored for the Swedish letters too.
    EXPECT_EQ((std::vector<std::string>{"Q0000040\tSt\xF6rning \xF6vre plan"}), Search({"\xD6VRE", "st\xD6r"}));
    EXPECT_EQ(1u, Search({"LARM"}).size());  // the key LARM0000 is not searched
    // "lind" is in the first line and "\xE4ngel" in the second. Since all words must be in the
    // same line, neither line is a hit.
    EXPECT_TRUE(Search({"lind", "\xE4ngel"}).empty());
    EXPECT_TRUE(Search({"Q00"}).empty());

    // Results are appended to what the list held.
    CStringList results;
    results.AddTail("kept");
    ASSERT_TRUE(SearchIndex(Names::DataIndex, Words({"plan"}), results));
    EXPECT_EQ((std::vector<std::string>{"kept", "Q0000040\tSt\xF6rning \xF6vre plan"}), Lines(results));
}

TEST(FileIndex, TextModeLinesReadAsWritten)
{
    ProgramFolder folder;
    // LF alone ends a line too; a CR that is not followed by LF stays in the line; no end on the last line.
    WriteBytes(folder.Index("DATA.ZTI"), "A\tx\r\r\nB\ty\nC\tz\rw\r\n\r\nD\tlast");
    // Of "x\r\r\n" just the CR next to the LF belongs to the line end, so one CR remains. The bare
    // "\r\n" counts as an empty line. Search does the reading here because StoredLines accepts
    // nothing but CR LF.
    EXPECT_EQ((std::vector<std::string>{"A\tx\r", "B\ty", "C\tz\rw", "", "D\tlast"}), Search({}));
}

// An index that cannot be opened is told by its name and the system's reason. One that may only
// be read (marked read-only, on a write-protected medium) is searched all the same; only the
// writes are refused.
TEST(FileIndex, AnIndexThatCannotBeOpenedIsNamedWithTheSystemsReason)
{
    // Selects how the index is blocked below: by a handle without sharing, by the file attribute,
    // or by a simulated write-protected folder.
    enum Hold { InUse, ReadOnly, Protected };
    struct Case {
        const char* what;
        Hold hold;
        DWORD reason;
        // Whether reading still works. It decides both the expected search result and the number
        // of message boxes.
        bool searched;
    } cases[] = {
        {"in use by another program", InUse, ERROR_SHARING_VIOLATION, false},
        {"marked read-only", ReadOnly, ERROR_ACCESS_DENIED, true},
        {"on a write-protected medium", Protected, ERROR_WRITE_PROTECT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        const CString index = folder.Index("DATA.ZTI");
        WriteBytes(index, "K\tKalle\r\n");
        // Share mode 0 refuses any other open of the file, even for reading, until this handle is
        // closed.
        HANDLE held = c.hold == InUse ? ::CreateFileA(index, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                      : INVALID_HANDLE_VALUE;
        if (c.hold == ReadOnly) {
            ASSERT_TRUE(::SetFileAttributesA(index, FILE_ATTRIBUTE_READONLY));
        }
        // Held by pointer because just one of the cases needs it. Being declared after folder, it
        // is destroyed first, so the protection is gone when the folder is cleaned up.
        std::unique_ptr<WriteProtectedFolder> stick(c.hold == Protected ? new WriteProtectedFolder(folder.Index(""))
                                                                         : nullptr);
        MessageBoxScript boxes;
        // The add and the removal each report once. The search adds a third message when the file
        // cannot even be read.
        boxes.Expect(IDS_CANNOT_OPEN_FILE).Expect(IDS_CANNOT_OPEN_FILE);
        if (!c.searched) boxes.Expect(IDS_CANNOT_OPEN_FILE);
        CStringList none, results;
        EXPECT_FALSE(AddToIndex(Names::DataIndex, "L"));
        EXPECT_FALSE(RemoveFromIndex(Names::DataIndex, "K"));
        // The empty word list matches the one stored line, so a search that works gives exactly
        // one result.
        EXPECT_EQ(c.searched, SearchIndex(Names::DataIndex, none, results) != FALSE);
        EXPECT_EQ(c.searched ? 1 : 0, results.GetCount());
        ASSERT_TRUE(boxes.Done());
        for (const MessageBoxCall& call : boxes.Calls()) {
            // The system's reason comes first, then the program's own sentence, then the bare file
            // name without its folder.
            EXPECT_STREQ(SystemErrorText(c.reason) + "Kan inte \xF6ppna filen.\nfil: DATA.ZTI", call.text);
            EXPECT_EQ(UINT(MB_OK | MB_ICONEXCLAMATION), call.type);
        }
        // The handle shares nothing, so it has to be closed before Bytes can read the file below.
        // The attribute is reset as well, since Windows refuses to delete a read-only file.
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
        ::SetFileAttributesA(index, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ("K\tKalle\r\n", Bytes(index));
    }
}

// A save adds its own index line, while BuildDataIndex derives the lines from the files. Both ways
// have to give the same text, or a rebuild would change what a search finds.
TEST(FileIndex, RebuildEqualsWhatTheSavesAdded)
{
    ProgramFolder folder;
    DataFile file;
    for (int i = 0; i < 12; ++i) {
        CDataMap map;
        CString name, customer;
        // The number fills six digits and a 0 follows: i = 3 gives "Q0000030.ZTD", i = 11 gives
        // "Q0000110.ZTD".
        name.Format("Q%06d0.ZTD", i);
        // Swedish letters and a line break are included so that both ways must treat them alike.
        customer.Format("Kund %d \xE5\xE4\xF6\nrad tv\xE5", i);
        AddItem(map, FileOnly(100), 5, 2, customer);
        AddItem(map, Device(2), 1, i % 2 ? 2 : 0, "1F");
        AddItem(map, FileOnly(10000), 5, 0, "Anna");
        ASSERT_TRUE(file.Save(folder.Files(name), "S", "", map, TRUE));
    }
    CDataMap none;
    ASSERT_TRUE(file.Save(folder.Files("Q9999990.ZTD"), "S", "", none, TRUE));
    std::vector<std::string> added = StoredLines(folder.Index("DATA.ZTI"));
    // Twelve files with items and one without any: a file with an empty map gets its line too.
    ASSERT_EQ(13u, added.size());

    // A damaged file and other files are left out.
    PlainFile broken;
    broken.Header().Item(2, Device(1), 0, "x").End();
    // End() puts the checksum last, so flipping one bit of the final byte makes the sum disagree
    // with the content while the rest stays well formed.
    broken.bytes.back() ^= 1;
    broken.WriteTo(folder.Files("Q8888880.ZTD"));
    WriteBytes(folder.Files("notes.txt"), "not a data file");
    // Wipes the lines the saves added. If the rebuild appended to the old file instead of
    // replacing it, "stale" would show up in the comparison.
    WriteBytes(folder.Index("DATA.ZTI"), "stale\r\n");

    ASSERT_TRUE(BuildDataIndex());
    std::vector<std::string> rebuilt = StoredLines(folder.Index("DATA.ZTI"));
    // The saves add in their own order, and the rebuild need not meet the files in that order, so
    // the comparison is of sorted lines.
    std::sort(added.begin(), added.end());
    std::sort(rebuilt.begin(), rebuilt.end());
    EXPECT_EQ(added, rebuilt);
}

TEST(FileIndex, RebuildOfAnEmptyOrMissingFolderGivesAnEmptyIndex)
{
    ProgramFolder folder;
    WriteBytes(folder.Index("DATA.ZTI"), "stale\r\n");
    EXPECT_TRUE(BuildDataIndex());
    EXPECT_EQ("", Bytes(folder.Index("DATA.ZTI")));
    ::RemoveDirectoryA(folder.Path() + "FILES");
    // Nothing was saved in this test, so FILES was empty and RemoveDirectoryA could take it away.
    // A missing folder counts as one without files and is no error.
    EXPECT_TRUE(RebuildIndexes());
    EXPECT_EQ("", Bytes(folder.Index("DATA.ZTI")));
}

TEST(FileIndex, RebuildWithoutAnIndexFolderReportsIt)
{
    ProgramFolder folder;
    ::RemoveDirectoryA(folder.Path() + "INDEX");
    MessageBoxScript boxes;
    boxes.Expect(IDS_INDEX_NOT_BUILT);
    // With INDEX gone there is nowhere to put the file, so the call has to both return FALSE and
    // show the message.
    EXPECT_FALSE(RebuildIndexes());
}

TEST(FileIndex, TemplateIndexFromTheHeadersThatRead)
{
    ProgramFolder folder;
    WriteBytes(folder.Forms("KD375.FRM"), "x");
    WriteBytes(folder.Forms("BAD.FRM"), "x");
    WriteBytes(folder.Forms("readme.txt"), "x");
    WriteBytes(folder.Index("FORM.ZTI"), "old\r\n");
    ASSERT_TRUE(BuildFormIndexWith(FakeHeader));
    // Three files give one line. BAD.FRM has no readable header; FakeHeader would accept
    // readme.txt, so its absence shows that the names are filtered before headers are read. The
    // old line is gone, and the line feed has been taken out of the label.
    EXPECT_EQ((std::vector<std::string>{"KD375.FRM\tSystem KD375\tRotlabel"}), StoredLines(folder.Index("FORM.ZTI")));
}

TEST(FileIndex, ABatchReadsAndWritesTheIndexOnceAndEndsAsSingleStepsWould)
{
    ProgramFolder single;
    // Names no folder: the steps act on the ProgramFolder built last. That lets the same sequence
    // run once directly and once inside a batch.
    auto steps = [] {
        AddToIndex(Names::DataIndex, "A\t1");
        AddToIndex(Names::DataIndex, "B\t2");
        AddToIndex(Names::DataIndex, "A\t3");
        RemoveFromIndex(Names::DataIndex, "B");
        AddToIndex(Names::DataIndex, "C\t4\n5");
        RemoveFromIndex(Names::DataIndex, "missing");
    };
    WriteBytes(single.Index("DATA.ZTI"), "Z\t0\r\nB\t9\r\n");
    steps();
    std::string expected = Bytes(single.Index("DATA.ZTI"));

    // From here the program folder is this one, although single still exists. The expected bytes
    // were read before the switch.
    ProgramFolder batched;
    WriteBytes(batched.Index("DATA.ZTI"), "Z\t0\r\nB\t9\r\n");
    {
        // The block bounds the life of the batch, which keeps the index file to itself while it is
        // open. The file is compared after the block has ended.
        IndexBatch batch(Names::DataIndex);
        ASSERT_TRUE(batch.IsOpen());
        steps();
        EXPECT_EQ("<missing>", Bytes(batched.Index("DATA.ZTI")));  // held shut by the batch
        CStringList found;
        EXPECT_TRUE(SearchIndex(Names::DataIndex, Words({"3"}), found));  // searches see the batch
        EXPECT_EQ((std::vector<std::string>{"A\t3"}), Lines(found));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(expected, Bytes(batched.Index("DATA.ZTI")));
    // Traced by hand: B 2 replaces B 9 at the end, A 3 replaces A 1, and B is then removed,
    // leaving Z and A. C comes last with its line feed dropped, so "4\n5" is stored as "45".
    // Removing "missing" changes nothing.
    EXPECT_EQ("Z\t0\r\nA\t3\r\nC\t45\r\n", expected);
}

TEST(FileIndex, ARewriteThatCannotFinishLeavesTheOldIndexWhole)
{
    const std::string old = "A\t1\r\nB\t2\r\nC\t3\r\n";
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing. They reach the right file
        // through the program folder that the loop sets up before calling them.
        void (*change)();
    } cases[] = {
        {"single removal", [] { EXPECT_FALSE(RemoveFromIndex(Names::DataIndex, "B")); }},
        {"batch", [] {
             IndexBatch batch(Names::DataIndex);
             RemoveFromIndex(Names::DataIndex, "A");
             AddToIndex(Names::DataIndex, "D");
             RemoveFromIndex(Names::DataIndex, "B");
             EXPECT_FALSE(batch.Commit());
         }},
    };
    MessageBoxScript boxes;
    for (const Case& c : cases) {
        ProgramFolder folder;
        CString path = folder.Index("DATA.ZTI");
        WriteBytes(path, old);
        // Another program maps the index: it still opens, but can be neither cut short nor replaced.
        HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
        // Zero sizes map the whole file. The mapping keeps its own hold on the file, so the file
        // handle can be closed while the view goes on blocking.
        HANDLE mapping = ::CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        ::CloseHandle(file);
        ASSERT_NE(nullptr, view);
        // One message for each case. The batch makes three changes, but they fail together at
        // Commit, not one by one.
        boxes.Expect(IDS_CANNOT_SAVE_FILE);
        c.change();
        ASSERT_TRUE(boxes.Done()) << c.what;
        EXPECT_NE(-1, boxes.Calls().back().text.Find("Kan inte spara filen.\nfil: DATA.ZTI")) << c.what;
        ::UnmapViewOfFile(view);
        ::CloseHandle(mapping);
        EXPECT_EQ(old, Bytes(path)) << c.what;

        // Nothing is left behind, and the next change goes through.
        int files = 0;
        WIN32_FIND_DATAA found;
        HANDLE h = ::FindFirstFileA(folder.Index("*"), &found);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        do {
            // Skips the "." and ".." entries, so that just real files are counted.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
        } while (::FindNextFileA(h, &found));
        ::FindClose(h);
        // DATA.ZTI alone. A temporary file left over from the failed rewrite would make this 2.
        EXPECT_EQ(1, files) << c.what;
        // The mapping is closed by now, so the same kind of change that failed before must succeed
        // and drop just the B line.
        EXPECT_TRUE(RemoveFromIndex(Names::DataIndex, "B"));
        EXPECT_EQ("A\t1\r\nC\t3\r\n", Bytes(path)) << c.what;
    }
}

// Every write of an index that a full disk refuses is told with the system's reason, and the
// index stays as it was: "Skapa index" (either index), the line of a save, a deletion's removal
// and the batch of an import.
TEST(FileIndex, AFullDiskIsNamedWhereverAnIndexIsWritten)
{
    const CString full = SystemErrorText(ERROR_DISK_FULL);
    // An empty reason could not tell one message from another in the position check below.
    ASSERT_FALSE(full.IsEmpty());
    struct Case {
        const char* what;
        const char* index;
        // RebuildIndexes writes DATA.ZTI first and FORM.ZTI second. Room for 0 writes therefore
        // stops it at the data index, and room for 1 lets that through and stops it at the
        // template index.
        int room;  // writes the disk takes whole
        UINT message;
        BOOL (*write)();
    } cases[] = {
        {"rebuild, data files", "DATA.ZTI", 0, IDS_INDEX_NOT_BUILT, [] { return RebuildIndexes(); }},
        {"rebuild, templates", "FORM.ZTI", 1, IDS_INDEX_NOT_BUILT, [] { return RebuildIndexes(); }},
        {"a save's line", "DATA.ZTI", 0, IDS_CANNOT_SAVE_FILE, [] { return AddToIndex(Names::DataIndex, "C\t3"); }},
        {"a removal", "DATA.ZTI", 0, IDS_CANNOT_SAVE_FILE, [] { return RemoveFromIndex(Names::DataIndex, "A"); }},
        {"a batch", "DATA.ZTI", 0, IDS_CANNOT_SAVE_FILE, [] {
             IndexBatch batch(Names::DataIndex);
             AddToIndex(Names::DataIndex, "C\t3");
             return batch.Commit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        ASSERT_TRUE(SampleSystem::Install(folder.Path()));
        CDataMap map;
        // Gives the data index a line to write in the rebuild cases.
        ASSERT_TRUE(DataFile().Save(folder.Files("ABCDEFGH.ZTD"), "S", "", map, FALSE));
        const std::string old = "A\t1\r\nB\t2\r\n";
        // Written after the save, so that whatever line the save added does not end up in the
        // expected content.
        WriteBytes(folder.Index(c.index), old);
        MessageBoxScript boxes;
        boxes.Expect(c.message);
        {
            // The disk counts as full just inside this block, which leaves the preparation and the
            // checks outside it unaffected.
            FullDisk disk(c.room);
            EXPECT_FALSE(c.write());
        }
        ASSERT_TRUE(boxes.Done());
        const CString text = boxes.Calls()[0].text;
        // Position 0: the system's reason has to open the message, not merely occur in it.
        EXPECT_EQ(0, text.Find(full)) << text.c_str();
        if (c.message == IDS_CANNOT_SAVE_FILE) {
            EXPECT_NE(-1, text.Find(c.index)) << text.c_str();
        }
        EXPECT_EQ(old, Bytes(folder.Index(c.index)));
    }
}

TEST(FileIndex, ABatchOnAnIndexInUseComplainsOnce)
{
    ProgramFolder folder;
    // The folder is new, so CREATE_ALWAYS makes the file, and share mode 0 keeps everyone else out
    // of it.
    HANDLE held = ::CreateFileA(folder.Index("DATA.ZTI"), GENERIC_READ, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    MessageBoxScript boxes;
    boxes.Expect(IDS_CANNOT_OPEN_FILE);
    {
        // Opening fails here and gives the single message. While this unopened batch lives, index
        // changes fail silently instead of trying the file again and complaining each time.
        IndexBatch batch(Names::DataIndex);
        EXPECT_FALSE(batch.IsOpen());
        CDataMap map;
        DataFile file;
        // A save succeeds although its index line cannot be written: the data file counts, and the
        // index can be rebuilt from it.
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(file.Save(folder.Files("ABCDEFGH.ZTD"), "S", "", map, FALSE));
        EXPECT_FALSE(AddToIndex(Names::DataIndex, "K"));
    }
    EXPECT_EQ(1u, boxes.Calls().size());
    ::CloseHandle(held);
}

TEST(FileIndex, KeysMakePathsOnlyWhenTheyArePlainNames)
{
    ProgramFolder folder;
    CString path;
    EXPECT_TRUE(MakeDataFilePath(folder.Path(), "Q0ABCDE0", path));
    // A data file key gets ".ZTD" appended and goes into the folder passed in. A form key already
    // has its extension and goes into FORMS\.
    EXPECT_STREQ(folder.Path() + "Q0ABCDE0.ZTD", path);
    EXPECT_TRUE(MakeFormFilePath("KD375 v2.FRM", path));
    EXPECT_STREQ(folder.Forms("KD375 v2.FRM"), path);
    // Grouped by what goes wrong: nothing or dots, paths and drives, device names in either case
    // and with any extension, wildcards, and characters Windows does not allow in file names.
    const char* unsafe[] = {"",        "..",       ".",       "..\\LOGIN", "a\\b",  "a/b",   "C:x",   "\\\\srv\\x",
                            "a..b",    "CON",      "con.FRM", "nul",       "COM1",  "LPT9.x", "a*",   "a?",
                            "a\"b",    "a<b",      "a|b",     "a\tb",      "a\rb",
                            // superscript port numbers are devices too; blanks and dots name the folder
                            "COM\xB9", "COM\xB2.FRM", "lpt\xB3", "LPT\xB9 .x", " ", ". ", " . "};
    for (const char* k : unsafe) {
        // Set again for each name, to show that a refused key leaves the caller's path untouched.
        path = "unchanged";
        EXPECT_FALSE(MakeDataFilePath(folder.Path(), k, path)) << k;
        EXPECT_FALSE(MakeFormFilePath(k, path)) << k;
        EXPECT_STREQ("unchanged", path);
    }
    // Device numbers have one digit, so COM10 is an ordinary name, and CONSOLE merely begins like
    // CON. The check must not go by the prefix.
    EXPECT_TRUE(IsPlainFileName("COM10"));
    EXPECT_TRUE(IsPlainFileName("CONSOLE.FRM"));
}
