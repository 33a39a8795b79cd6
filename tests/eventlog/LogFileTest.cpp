/*
 * Checks the log file on disk: its path, the conversion between records and hex lines, and the
 * merge of newly received records into the stored history. The central sends the newest record
 * first while the file keeps the oldest first, so a merge reverses what it got and appends what
 * follows the last stored line. Line, Received and FileOf build both sides from single byte
 * values, which keeps the order easy to read. The failure tests demand that a merge that cannot
 * finish leaves the history unchanged and no scratch file in the folder.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "eventlog/LogFile.h"
#include "forms/FileHelpers.h"
#include "framework/CHandle.h"
#include "tests/common/TempDir.h"
#include "tests/eventlog/LogTestSupport.h"

namespace {
// A record whose every byte is b: line b repeated.
Record Same(BYTE b)
{
    Record r;
    r.fill(b);
    return r;
}

// The expected lines are made with RecordToHex itself, so the merge tests rest on the test of that
// function below.
CString Line(BYTE b)
{
    CString s;
    RecordToHex(s, Same(b).data());
    return s;
}

CByteArray Received(std::initializer_list<BYTE> order)
{
    // The bytes stand in the order given, which for received data means newest first.
    CByteArray bytes;
    for (BYTE b : order)
        for (int i = 0; i < 16; ++i) bytes.Add(b);
    return bytes;
}

std::string FileOf(std::initializer_list<BYTE> lines)
{
    std::string s;
    for (BYTE b : lines) s += Line(b).str() + "\r\n";
    return s;
}

std::string Read(const CString& path)
{
    std::string s;
    TempDir::ReadFile(path, s);
    return s;
}

void Write(const CString& path, const std::string& s)
{
    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper only, not the
    // test that called it.
    ASSERT_TRUE(TempDir::WriteFile(path, s.data(), s.size()));
}

// Files in the folder besides the log file itself (a merge leaves no scratch files behind).
int OtherFiles(const TempDir& dir, const char* logName)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(dir.Path() + "*", &fd);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        CString name = fd.cFileName;
        // The search also returns the folder's own "." and ".." entries, and Windows file names do
        // not differ by case.
        if (name != "." && name != ".." && name.CompareNoCase(logName) != 0) ++n;
    } while (FindNextFileA(h, &fd));
    // A search handle is closed with FindClose, not CloseHandle.
    FindClose(h);
    return n;
}
}

TEST(LogFilePath, NamedByTheTimeValueOfTheFileId)
{
    TempDir tmp;
    // The program folder is a global setting, so the test ends by setting it back to "".
    OverrideProgramDir(tmp.Path());
    // The time value is the six base-36 digits between the first and the last character of the
    // name: B0000100 gives 000010, which is 36 or 0x24. The largest, 36^6 - 1 = 2176782335, does
    // not fit a signed 32-bit number.
    struct { const char* document; const char* log; } cases[] = {
        {"C:\\X\\FILES\\A0000000.ZTD", "00000000"},
        {"C:\\X\\FILES\\B0000100.ZTD", "00000024"},     // base-36 100 is 36
        {"C:\\X\\FILES\\A1X2Y3Z0.ZTD", "06EA7E2F"},
        {"C:\\X\\FILES\\B1X2Y3Z0.ZTD", "06EA7E2F"},     // another computer, the same log
        {"C:\\X\\FILES\\a1x2y3z0.ZTD", "06EA7E2F"},
        {"ZZZZZZZ0", "81BF0FFF"},                        // 36^6 - 1
        {"C:\\X\\FILES\\A1X2Y3Z.ZTD", nullptr},           // seven characters
        {"C:\\X\\FILES\\A1X-Y3Z0.ZTD", nullptr},
        {"", nullptr},
        {"C:\\X\\Namnl\xF6s", nullptr},
    };
    for (auto& c : cases) {
        // A name that does not fit the scheme must give an empty path.
        CString expected = c.log ? tmp.Path() + "LOG\\" + c.log + ".LOG" : CString();
        EXPECT_STREQ(expected, GetLogFilePath(c.document)) << c.document;
    }
    OverrideProgramDir("");
}

TEST(LogFileLines, RecordToHexAndBack)
{
    CString line;
    RecordToHex(line, RecWith(0x2C, {{1, 0x05}, {2, 0x00}}).data());
    EXPECT_STREQ("2C0500FFFFFFFFFFFFFFFFFFFFFFFFFF", line);
    Record zero{};
    RecordToHex(line, zero.data());
    EXPECT_STREQ("00000000000000000000000000000000", line);
    Record r = RecWith(0x0A, {{15, 0xFF}});
    RecordToHex(line, r.data());
    // Find returning 0 means the line starts with "0AFF", so the leading zero of a small byte is
    // kept.
    EXPECT_EQ(0, line.Find("0AFF"));

    // A character counts as its code less 55 beyond the digits, also where it is no hex digit. A
    // blank is 32 - 55 = -23, and -23 * 16 - 23 = -391 cut to 8 bits is 0x79.
    struct { const char* text; const char* expected; } cases[] = {
        {"2c0500ffffffffffffffffffffffffff", "2C0500FFFFFFFFFFFFFFFFFFFFFFFFFF"}, // lower case accepted
        {"2C05", "2C05FFFFFFFFFFFFFFFFFFFFFFFFFFFF"},                             // short: the rest blank
        {"2C0", "2CFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},                              // odd: last digit ignored
        {"", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"000102030405060708090A0B0C0D0E0F1011121314", "000102030405060708090A0B0C0D0E0F"}, // only 32 digits
        {"G1", "01FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},                               // G counts 16: 257 cut to 8 bits
        {"  ", "79FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},                               // blank counts -23
    };
    for (auto& c : cases) {
        // rec starts uninitialised, so the comparison holds only if LogLineToRecord fills all 16
        // bytes, even for an empty line.
        Record rec;
        LogLineToRecord(c.text, rec.data());
        RecordToHex(line, rec.data());
        EXPECT_STREQ(c.expected, line) << c.text;
    }
}

TEST(LogFileLines, HexToRecordNeverWritesMoreThanSixteenBytes)
{
    // Forty digits would make 20 bytes. The last four bytes of the buffer keep 0xAA as proof that
    // writing stopped after 16.
    BYTE buffer[20];
    memset(buffer, 0xAA, sizeof buffer);
    HexToRecord(CString('1', 40), buffer);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(0x11, buffer[i]);
    for (int i = 16; i < 20; ++i) EXPECT_EQ(0xAA, buffer[i]);
}

struct MergeCase {
    const char* name;
    // Tells a missing file from an empty one; stored is empty in both cases.
    bool hasFile;
    std::vector<BYTE> stored;
    std::vector<BYTE> received; // in the order the central sent them
    std::vector<BYTE> expected;
};

TEST(LogMerge, AppendsOnlyWhatFollowsTheLastStoredLine)
{
    const BYTE A = 0xA0, B = 0xB0, C = 0xC0, D = 0xD0, E = 0xE0, F = 0xF0;
    // In the overlap row E, D, C, B is reversed to B, C, D, E; the last stored line C is found
    // there, and D and E are appended. When that line occurs twice, the oldest one counts, so C,
    // D, C, E still adds D, C, E. In the last row B is not found, so everything received is
    // appended, even A, which is already stored.
    MergeCase cases[] = {
        {"overlap", true, {A, B, C}, {E, D, C, B}, {A, B, C, D, E}},
        {"no overlap", true, {A, B, C}, {F, E, D}, {A, B, C, D, E, F}},
        {"no file", false, {}, {C, B, A}, {A, B, C}},
        {"empty file", true, {}, {C, B, A}, {A, B, C}},
        {"nothing new", true, {A, B, C}, {C, B, A}, {A, B, C}},
        {"nothing read", true, {A, B, C}, {}, {A, B, C}},
        {"last stored twice among the new", true, {A, C}, {E, C, D, C}, {A, C, D, C, E}},
        {"only the last stored line counts", true, {A, B}, {C, A}, {A, B, A, C}},
    };
    for (auto& c : cases) {
        // A fresh folder for each row keeps one row's file out of the next.
        TempDir tmp;
        CString path = tmp / "06EA7E2F.LOG";
        std::string stored;
        for (BYTE b : c.stored) stored += Line(b).str() + "\r\n";
        if (c.hasFile) Write(path, stored);
        CByteArray received;
        for (BYTE b : c.received)
            for (int i = 0; i < 16; ++i) received.Add(b);
        EXPECT_EQ(LogMergeResult::Merged, MergeLogFile(path, received)) << c.name;
        std::string expected;
        for (BYTE b : c.expected) expected += Line(b).str() + "\r\n";
        EXPECT_EQ(expected, Read(path)) << c.name;
        EXPECT_EQ(0, OtherFiles(tmp, "06EA7E2F.LOG")) << c.name;
    }
}

TEST(LogMerge, IncompleteRecordAtTheEndIsIgnored)
{
    TempDir tmp;
    CString path = tmp / "1.LOG";
    CByteArray received = Received({0x11, 0x22});
    for (int i = 0; i < 8; ++i) received.Add(0x33);
    // Two whole records and half of a third: 2 * 16 + 8 bytes.
    ASSERT_EQ(40, received.GetSize());
    EXPECT_EQ(LogMergeResult::Merged, MergeLogFile(path, received));
    EXPECT_EQ(FileOf({0x22, 0x11}), Read(path));
}

TEST(LogMerge, StoredLinesKeptAsTheyStandWithCrLfEnds)
{
    TempDir tmp;
    CString path = tmp / "1.LOG";
    // LF ends, a lower-case line, a long line, an empty line, a last line without an end.
    std::string a = Line(0xA0).str(), b = Line(0xB0).str();
    CString lower = Line(0xCC);
    lower.MakeLower();
    // The second last line is empty and the last has no line end. The merge must add that end
    // before appending, or the new line would run on from the old one.
    Write(path, a + "\n" + lower.str() + "\r\n" + b + "XYZ\r\n\r\n" + b);
    EXPECT_EQ(LogMergeResult::Merged, MergeLogFile(path, Received({0xD0, 0xB0})));
    // The last stored line equals B, so only D follows.
    EXPECT_EQ(a + "\r\n" + lower.str() + "\r\n" + b + "XYZ\r\n\r\n" + b + "\r\n" + Line(0xD0).str() + "\r\n",
              Read(path));
}

TEST(LogMerge, ComparisonIsExact)
{
    TempDir tmp;
    CString path = tmp / "1.LOG";
    CString lower = Line(0xAB);
    lower.MakeLower();
    Write(path, lower.str() + "\r\n");
    // The stored line holds the same bytes in lower case but is not taken as equal, so the record
    // is appended again in upper case.
    EXPECT_EQ(LogMergeResult::Merged, MergeLogFile(path, Received({0xAB})));
    EXPECT_EQ(lower.str() + "\r\n" + Line(0xAB).str() + "\r\n", Read(path));
}

TEST(LogMerge, FileThatCannotBeReadIsNeverOverwritten)
{
    TempDir tmp;
    CString path = tmp / "1.LOG";
    std::string history = FileOf({0xA0, 0xB0});
    Write(path, history);
    {
        // Another program holds the file without sharing it.
        CHandle held(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held.IsValid());
        DWORD reason = 0;
        // An unreadable file must not count as a missing one, because the merge would then write a
        // new file holding just the received records.
        EXPECT_EQ(LogMergeResult::CannotRead, MergeLogFile(path, Received({0xC0}), &reason));
        EXPECT_EQ(DWORD(ERROR_SHARING_VIOLATION), reason);
    }
    // Read back after the inner block has ended, since the open handle would have kept this read
    // out as well.
    EXPECT_EQ(history, Read(path));
    EXPECT_EQ(0, OtherFiles(tmp, "1.LOG"));

    // A folder where the file should be.
    CString folder = tmp / "2.LOG";
    ASSERT_TRUE(CreateDirectoryA(folder, nullptr));
    EXPECT_EQ(LogMergeResult::CannotRead, MergeLogFile(folder, Received({0xC0})));
    EXPECT_TRUE(DirectoryExists(folder));

    // A file too large to be read.
    CString large = tmp / "3.LOG";
    // One byte above the limit. A sparse file has this size without its data being written to
    // disk.
    ASSERT_TRUE(TempDir::MakeSparseFile(large, kMaxLogFileSize + 1));
    EXPECT_EQ(LogMergeResult::CannotRead, MergeLogFile(large, Received({0xC0})));
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(large, GetFileExInfoStandard, &data));
    // The size comes in two 32-bit halves; both must be as before the merge.
    EXPECT_EQ(DWORD(kMaxLogFileSize >> 32), data.nFileSizeHigh);
    EXPECT_EQ(DWORD(kMaxLogFileSize + 1), data.nFileSizeLow);
}

TEST(LogMerge, FileThatCannotBeWrittenIsLeftAsItWas)
{
    TempDir tmp;
    CString path = tmp / "1.LOG";
    std::string history = FileOf({0xA0});
    Write(path, history);
    // A read-only file can still be read, so the merge gets past reading and fails when it
    // replaces the file.
    ASSERT_TRUE(SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
    DWORD reason = 0;
    EXPECT_EQ(LogMergeResult::CannotWrite, MergeLogFile(path, Received({0xB0}), &reason));
    EXPECT_EQ(DWORD(ERROR_ACCESS_DENIED), reason);
    // Windows refuses to delete a read-only file, so the attribute must go before the folder is
    // cleaned up.
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(history, Read(path));
    EXPECT_EQ(0, OtherFiles(tmp, "1.LOG"));

    // The folder LOG\ is missing: nothing is created.
    CString missing = tmp / "LOG\\1.LOG";
    // A path that does not exist passes as a log without history, so the failure comes from
    // writing and not from reading.
    EXPECT_EQ(LogMergeResult::CannotWrite, MergeLogFile(missing, Received({0xB0}), &reason));
    EXPECT_NE(DWORD(ERROR_SUCCESS), reason);
    EXPECT_FALSE(FileExists(missing));
    // GetLogFilePath returns an empty path for an unsuitable name, so this must fail in an orderly
    // way. The reason argument may be left out.
    EXPECT_EQ(LogMergeResult::CannotWrite, MergeLogFile("", Received({0xB0})));
}

TEST(LogMerge, LongHistoryIsKeptWhole)
{
    TempDir tmp;
    CString path = tmp / "1.LOG";
    std::string history;
    for (int i = 0; i < 5000; ++i) {
        // The low and high byte of i make the 5000 lines distinct. They end in FF, so none equals
        // the received record of sixteen 0x01 bytes, which must therefore be appended.
        Record r = RecWith(BYTE(i), {{1, i >> 8}});
        CString line;
        RecordToHex(line, r.data());
        history += line.str() + "\r\n";
    }
    Write(path, history);
    EXPECT_EQ(LogMergeResult::Merged, MergeLogFile(path, Received({0x01})));
    EXPECT_EQ(history + Line(0x01).str() + "\r\n", Read(path));
}
