// Re-saving the data files of FILES\ under a new system password.
#include "tests/login/LoginFixture.h"
#include <algorithm>
#include <memory>
#include "files/Reencrypt.h"
#include "forms/TextHelpers.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TestDisks.h"
#include "tests/common/TestRegistry.h"
#include "tests/files/FilesFixture.h"

using namespace Drive;

namespace {
void GiveCandidate(DialogScript& script, const char* key)
{
    script.Then(IDD_TEMP_KEYS, [=](CDialog& dlg) {
        SetText(dlg, IDC_TEMP_KEY1, key);
        DialogScript::Confirm(dlg);
    });
}

std::vector<CString> SplitLines(const std::string& text)
{
    std::vector<CString> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
}

class ReencryptTest : public LoginTest {
protected:
    // The names of FILES\ in the order the file system gives them.
    std::vector<CString> Listed(const char* pattern = "*") const
    {
        std::vector<CString> names;
        WIN32_FIND_DATAA found;
        HANDLE h = ::FindFirstFileA(FilesDir() + pattern, &found);
        if (h == INVALID_HANDLE_VALUE) return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
        } while (::FindNextFileA(h, &found));
        ::FindClose(h);
        return names;
    }

    std::vector<CString> IndexLines() const { return SplitLines(Bytes(dir_ / "INDEX\\DATA.ZTI")); }

    void WriteBytes(const char* name, const std::string& bytes) const
    {
        ASSERT_TRUE(TempDir::WriteFile(DataPath(name), bytes.data(), bytes.size()));
    }

    // The index line of a data file that loads, or "<does not load>".
    CString LoadedLine(const char* name) const
    {
        DataFile file;
        return file.Load(DataPath(name), FALSE) ? file.GetIndexLine() : CString("<does not load>");
    }
};

TEST_F(ReencryptTest, NoDataFilesNoMessage)
{
    EXPECT_TRUE(ReencryptDataFiles("new", "old"));
    WriteBytes("notes.txt", "not a data file");
    EXPECT_TRUE(ReencryptDataFiles("new", "old"));
    ::RemoveDirectoryA(FilesDir());
    EXPECT_TRUE(ReencryptDataFiles("new", "old"));
}

TEST_F(ReencryptTest, ResavesAFolderAndTheFilesOpenUnderTheNewPassword)
{
    MakeDataFile("A0000001.ZTD", "new", "Anna");
    MakeDataFile("A0000002.ZTD", "old", "Bo");
    MakeDataFile("A0000003.ZTD", "third", "Cecilia");
    MakeDataFile("A0000004.ZTD", "third", "David");
    MakeDataFile("A0000005.ZTD", "old", "Eva");
    MakeDataFile("K0000000.ZTD", "old", "Kvar");
    std::string broken = Bytes(DataPath("A0000005.ZTD"));
    broken.back() ^= 1;  // the checksum no longer matches; the header still reads
    WriteBytes("A0000005.ZTD", broken);
    WriteBytes("A0000006.ZTD", "<ZT_DATA> but nothing more");
    WriteBytes("abc.ZTD", Bytes(DataPath("A0000002.ZTD")));  // a title a save cannot key
    ::DeleteFileA(DataPath("K0000000.ZTD"));  // its index line stays

    std::vector<CString> before = Listed();
    std::vector<CString> expectedLines;
    for (const CString& name : Listed("*.ZTD"))
        if (name.GetLength() == 12 && name < CString("A0000005")) expectedLines.push_back(LoadedLine(name));

    MessageBoxScript boxes;
    boxes.Expect(IDS_REENCRYPT_FILES).Expect(IDS_FILES_NOT_REENCRYPTED);
    DialogScript script;
    GiveCandidate(script, "third");
    EXPECT_FALSE(ReencryptDataFiles("new", "old"));
    EXPECT_TRUE(script.Done());  // the second file with the same mark asks nothing
    EXPECT_TRUE(boxes.Done());

    for (const char* name : {"A0000001.ZTD", "A0000002.ZTD", "A0000003.ZTD", "A0000004.ZTD"}) {
        EXPECT_STREQ("new", MarkOf(name)) << name;
        EXPECT_NE(CString("<does not load>"), LoadedLine(name)) << name;
    }
    EXPECT_STREQ("A0000003\tCecilia\tStorgatan 1", LoadedLine("A0000003.ZTD"));
    EXPECT_EQ(broken, Bytes(DataPath("A0000005.ZTD")));
    EXPECT_EQ("<ZT_DATA> but nothing more", Bytes(DataPath("A0000006.ZTD")));
    EXPECT_EQ(Bytes(DataPath("A0000002.ZTD")).size(), Bytes(DataPath("abc.ZTD")).size());
    EXPECT_STREQ("old", MarkOf("abc.ZTD"));

    // Exactly the files that were left alone are named.
    CString report = boxes.Calls().at(1).text;
    for (const char* name : {"A0000005.ZTD", "A0000006.ZTD", "abc.ZTD"}) EXPECT_NE(-1, report.Find(name)) << name;
    for (const char* name : {"A0000001", "A0000002", "A0000003", "A0000004"}) EXPECT_EQ(-1, report.Find(name)) << name;

    // No temporary file is left, and the re-saved files' lines end the index in the order
    // they were re-saved; lines of other files stay.
    EXPECT_EQ(before, Listed());
    std::vector<CString> lines = IndexLines();
    ASSERT_GE(lines.size(), expectedLines.size());
    EXPECT_EQ(expectedLines, std::vector<CString>(lines.end() - long(expectedLines.size()), lines.end()));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString("K0000000\tKvar\tStorgatan 1")));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString("A0000005\tEva\tStorgatan 1")));
}

TEST_F(ReencryptTest, AfterACancelFilesWithUnknownMarksAreLeftWithoutAsking)
{
    MakeDataFile("A0000001.ZTD", "x");
    MakeDataFile("A0000002.ZTD", "z");
    MakeDataFile("A0000003.ZTD", "y");
    MakeDataFile("A0000004.ZTD", "");
    AddTempKey("y");  // given earlier in the run
    MessageBoxScript boxes;
    boxes.Expect(IDS_REENCRYPT_FILES).Expect(IDS_FILES_NOT_REENCRYPTED);
    DialogScript script;
    script.Then(IDD_TEMP_KEYS, DialogScript::Cancel);
    EXPECT_FALSE(ReencryptDataFiles("new", ""));
    EXPECT_TRUE(script.Done());
    EXPECT_STREQ("x", MarkOf("A0000001.ZTD"));
    EXPECT_STREQ("z", MarkOf("A0000002.ZTD"));
    EXPECT_STREQ("new", MarkOf("A0000003.ZTD"));
    EXPECT_STREQ("new", MarkOf("A0000004.ZTD"));
}

// A file that cannot be re-saved stays as it was, and the report begins with the system's reason:
// a file held shut does not even read, one marked read-only is not replaced, a full disk takes
// no file whole.
TEST_F(ReencryptTest, FilesThatCannotBeReplacedStayAsTheyWere)
{
    enum Hold { Held, ReadOnly, Full };
    struct Case {
        const char* what;
        Hold hold;
        DWORD reason;        // named first
        const char* second;  // the mark of the file nothing holds afterwards
    } cases[] = {
        {"held by another program", Held, ERROR_SHARING_VIOLATION, "new"},
        {"marked read-only", ReadOnly, ERROR_ACCESS_DENIED, "new"},
        {"a full disk", Full, ERROR_DISK_FULL, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeDataFile("A0000001.ZTD", "old");
        MakeDataFile("A0000003.ZTD", "old");
        std::string held = Bytes(DataPath("A0000001.ZTD"));
        HANDLE other = INVALID_HANDLE_VALUE;
        if (c.hold == Held) {
            other = ::CreateFileA(DataPath("A0000001.ZTD"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, other);
        }
        if (c.hold == ReadOnly) {
            ASSERT_TRUE(::SetFileAttributesA(DataPath("A0000001.ZTD"), FILE_ATTRIBUTE_READONLY));
        }
        MessageBoxScript boxes;
        boxes.Expect(IDS_REENCRYPT_FILES).Expect(IDS_FILES_NOT_REENCRYPTED);
        {
            std::unique_ptr<FullDisk> disk(c.hold == Full ? new FullDisk : nullptr);
            EXPECT_FALSE(ReencryptDataFiles("new", "old"));
        }
        if (other != INVALID_HANDLE_VALUE) ::CloseHandle(other);
        ::SetFileAttributesA(DataPath("A0000001.ZTD"), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(held, Bytes(DataPath("A0000001.ZTD")));
        EXPECT_STREQ(c.second, MarkOf("A0000003.ZTD"));
        EXPECT_EQ(2u, Listed().size());
        const CString report = boxes.Calls().at(1).text;
        EXPECT_EQ(0, report.Find(SystemErrorText(c.reason))) << report.c_str();
    }
}

TEST_F(ReencryptTest, TheReportNamesTwentyFilesAndCountsTheRest)
{
    for (int i = 0; i < 25; ++i) {
        CString name;
        name.Format("G%07d.ZTD", i);
        WriteBytes(name, "garbage");
    }
    MessageBoxScript boxes;
    boxes.Expect(IDS_REENCRYPT_FILES).Expect(IDS_FILES_NOT_REENCRYPTED);
    EXPECT_FALSE(ReencryptDataFiles("new", "old"));
    CString report = boxes.Calls().at(1).text;
    int names = 0;
    for (int i = 0; i < 25; ++i) {
        CString name;
        name.Format("G%07d.ZTD", i);
        if (report.Find(name) >= 0) ++names;
    }
    EXPECT_EQ(20, names);
    EXPECT_NE(-1, report.Find("5 filer till"));
}

TEST_F(ReencryptTest, FilesWithoutAUsableKeyNeverAskForTheComputerLetter)
{
    CleanProfile noLetter;  // a file ID made now would ask for the letter
    // Titles that a save can key, but that are no key themselves.
    PlainFile keyless;
    keyless.Header("A0000001", "old").Item(2, FileOnly(10000), 5, "Kalle");
    keyless.bytes.erase(9, 9);  // the tag followed directly by 0x00: no key kept
    keyless.End().WriteTo(DataPath("A0000001 kopia.ZTD"));
    PlainFile broken;
    broken.Header("a0000002", "old").Item(2, FileOnly(10000), 5, "Bo").End().WriteTo(DataPath("A0000002X.ZTD"));
    std::string brokenBytes = Bytes(DataPath("A0000002X.ZTD"));

    MessageBoxScript boxes;
    boxes.Expect(IDS_REENCRYPT_FILES).Expect(IDS_FILES_NOT_REENCRYPTED);
    EXPECT_FALSE(ReencryptDataFiles("new", "old"));
    EXPECT_EQ((std::vector<UINT>{IDS_REENCRYPT_FILES, IDS_FILES_NOT_REENCRYPTED}), boxes.Ids());
    EXPECT_STREQ("", Profile::GetString("", Names::ComputerID, ""));

    EXPECT_STREQ("new", MarkOf("A0000001 kopia.ZTD"));
    EXPECT_STREQ("A0000001 kopia\tKalle", LoadedLine("A0000001 kopia.ZTD"));
    EXPECT_EQ(brokenBytes, Bytes(DataPath("A0000002X.ZTD")));
    CString report = boxes.Calls().at(1).text;
    EXPECT_NE(-1, report.Find("A0000002X.ZTD"));
    EXPECT_EQ(-1, report.Find("A0000001"));
}
