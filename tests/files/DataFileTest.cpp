#include <gtest/gtest.h>
#include <memory>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/Reencrypt.h"
#include "files/UserNameTable.h"
#include "forms/SharedTextBuffer.h"
#include "forms/TextHelpers.h"
#include "res/resource.h"
#include "tests/common/DebugLogCapture.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TestDisks.h"
#include "tests/files/FilesFixture.h"

namespace {
const char kSystem[] = "KD 375 v2.1";
// The array size counts the terminating zero, 5 + 1 = 6 bytes;
// TwoSavesDifferOnlyInFillerAndChecksum uses it to find where the filler starts.
const char kPassword[] = "L\xF6sen";

// A map as a form fills it: device values of several conversions, customer texts, user names.
void FillMap(CDataMap& map)
{
    AddItem(map, FileOnly(100), 5, 2, "Kund \xC5kesson, G\xE4vle");
    AddItem(map, FileOnly(10000), 5, 0, "Anna");
    // The literal is split because "b" and "e" are hexadecimal digits and would otherwise be taken
    // into the \xD6 escape.
    AddItem(map, FileOnly(10025), 5, 0, "Bengt \xD6" "berg");
    AddItem(map, Device(0), 0, 0, "12");
    AddItem(map, Device(4, 3), 4, 0, "101");
    // Flags 0x84 lack bit 1 (value 2), so this text stays out of the index line, while the other
    // bits must survive saving.
    AddItem(map, Device(32), 1, 0x84, "1F");
    AddItem(map, Device(48), 5, 2, "Larmcentral \xE5\xE4\xF6");
    AddItem(map, Device(64), 7, 0, "");
}

// Gives the unscrambled contents of a file. Scrambling XORs each byte with a table entry chosen by
// its position, so applying it a second time restores the plain bytes.
std::string PlainOf(const CString& path)
{
    return Scrambled(Bytes(path));
}

// Counts the files in a folder, leaving out directories and with them "." and "..". The folder
// must end in a backslash, because "*" is appended directly. A folder that is missing or has no
// match gives 0.
int FolderFileCount(const CString& folder)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(folder + "*", &fd);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE) return 0;
    // FindFirstFileA has already filled in the first entry, so it is examined before the next one
    // is asked for.
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
    while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return n;
}
}

TEST(DataFile, SaveThenLoadGivesTheSameMap)
{
    ProgramFolder folder;
    CDataMap map;
    FillMap(map);
    CString path = folder.Files("Q0ABCDE0.ZTD");
    DataFile out;
    ASSERT_TRUE(out.Save(path, kSystem, kPassword, map, TRUE));

    DataFile in;
    ASSERT_TRUE(in.Load(path, TRUE));
    EXPECT_EQ(Describe(map), Describe(in.GetMap()));
    // The bit size of a value is not part of the file, so each loaded item has size 0, meaning
    // unknown.
    for (const auto& e : in.GetMap().GetItems()) EXPECT_EQ(0, e.second->GetSize().GetValue());
    EXPECT_STREQ(out.GetIndexLine(), in.GetIndexLine());
    // The index line is the key followed by the texts whose flags have bit 1 set, separated by
    // tabs. Only the items at FileOnly(100) and Device(48) have it here.
    EXPECT_STREQ("Q0ABCDE0\tKund \xC5kesson, G\xE4vle\tLarmcentral \xE5\xE4\xF6", in.GetIndexLine());

    CDataMap copy;
    // An item the file does not have: it must be gone afterwards, which shows that CopyMapTo
    // replaces the contents instead of merging into them.
    AddItem(copy, Device(999), 0, 0, "old");
    in.CopyMapTo(copy);
    EXPECT_EQ(Describe(map), Describe(copy));
}

TEST(DataFile, SaveThenReadHeaderGivesKeySystemAndPassword)
{
    ProgramFolder folder;
    CDataMap map;
    FillMap(map);
    CString path = folder.Files("Q0ABCDE0.ZTD");
    DataFile file;
    ASSERT_TRUE(file.Save(path, kSystem, kPassword, map, TRUE));
    CString key, system, password;
    ASSERT_TRUE(file.ReadHeader(path, key, system, password, TRUE));
    EXPECT_STREQ("Q0ABCDE0", key);
    // The header gives back the system name and password exactly as they were passed to Save,
    // although the password field also holds filler after the terminating zero.
    EXPECT_STREQ(kSystem, system);
    EXPECT_STREQ(kPassword, password);
}

TEST(DataFile, TwoSavesDifferOnlyInFillerAndChecksum)
{
    ProgramFolder folder;
    CDataMap map;
    FillMap(map);
    DataFile file;
    ASSERT_TRUE(file.Save(folder.Files("Q0ABCDE0.ZTD"), kSystem, kPassword, map, TRUE));
    // Taken before the second save, which overwrites the same file.
    std::string first = PlainOf(folder.Files("Q0ABCDE0.ZTD"));
    ::Sleep(1100);  // the filler is seeded with the time in seconds
    ASSERT_TRUE(file.Save(folder.Files("Q0ABCDE0.ZTD"), kSystem, kPassword, map, TRUE));
    std::string second = PlainOf(folder.Files("Q0ABCDE0.ZTD"));
    ASSERT_EQ(first.size(), second.size());
    // The password field starts at 20: tag 9, colon 1, key 8, zero 1, version 1. With the 6 bytes
    // of kPassword the filler covers 26 to 147, and the system name starts at 148.
    size_t fillerStart = 20 + sizeof kPassword, fillerEnd = 148;
    bool fillerDiffers = false;
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i] == second[i]) continue;
        // The last four bytes are the checksum, a sum that includes the filler and so may change
        // with it. A difference anywhere else is an error.
        bool allowed = (i >= fillerStart && i < fillerEnd) || i >= first.size() - 4;
        EXPECT_TRUE(allowed) << "byte " << i;
        if (i < fillerEnd) fillerDiffers = true;
    }
    // Without this the test would also pass if the filler were the same in both saves.
    EXPECT_TRUE(fillerDiffers);
}

TEST(DataFile, LayoutOfEdgeCases)
{
    ProgramFolder folder;
    CDataMap empty;
    DataFile file;
    // Empty map: the system name is followed directly by the end marker and the checksum.
    ASSERT_TRUE(file.Save(folder.Files("ABCDEFGHIJ.ZTD"), "S", "", empty, TRUE));
    std::string plain = PlainOf(folder.Files("ABCDEFGHIJ.ZTD"));
    // 148 bytes of header, "S" with its zero, then 4 bytes of end marker and 4 of checksum: 158 in
    // all.
    ASSERT_EQ(148u + 2 + 8, plain.size());
    EXPECT_EQ("<ZT_DATA>:ABCDEFGH", plain.substr(0, 18));  // the first eight characters of the title
    EXPECT_EQ(std::string("\0\x01\0", 3), plain.substr(18, 3));  // then the empty password
    // The end marker is the number 1 in four bytes, highest byte first, standing where the flags
    // of a next item would be.
    EXPECT_EQ(std::string("S\0\0\0\0\x01", 6), plain.substr(148, 6));
    // Only the key in the header is cut to eight characters; the index line keeps the whole title.
    EXPECT_STREQ("ABCDEFGHIJ", file.GetIndexLine());
    ASSERT_TRUE(file.Load(folder.Files("ABCDEFGHIJ.ZTD"), TRUE));
    EXPECT_EQ(0, file.GetMap().GetCount());

    // A 127-byte password fills the field; a 128-byte one is refused.
    std::string longest(127, 'p');
    ASSERT_TRUE(file.Save(folder.Files("ABCDEFGH.ZTD"), "S", longest.c_str(), empty, TRUE));
    plain = PlainOf(folder.Files("ABCDEFGH.ZTD"));
    // 127 characters and the terminating zero make exactly 128 bytes, so there is no room for
    // filler. One more character would leave no room for the zero.
    EXPECT_EQ(longest + '\0', plain.substr(20, 128));
    CString key, system, password;
    ASSERT_TRUE(file.ReadHeader(folder.Files("ABCDEFGH.ZTD"), key, system, password, TRUE));
    EXPECT_STREQ(longest.c_str(), password);
    MessageBoxScript boxes;
    boxes.Expect(IDS_CANNOT_SAVE_FILE);
    EXPECT_FALSE(file.Save(folder.Files("ABCDEFGH.ZTD"), "S", std::string(128, 'p').c_str(), empty, TRUE));
}

// An item begins with its flags, and the value 1 in that place means the end of the list. Save
// therefore clears bit 0: 0x03 is stored as 2 and 0x01 as 0. Written unchanged, the second item
// would end the list and hide the third.
TEST(DataFile, FlagsBitZeroNeverEndsTheSavedList)
{
    ProgramFolder folder;
    CDataMap map;
    AddItem(map, Device(1), 0, 0x03, "1");
    AddItem(map, Device(2), 0, 0x01, "2");
    AddItem(map, Device(3), 0, 0x00, "3");
    DataFile file;
    ASSERT_TRUE(file.Save(folder.Files("ABCDEFGH.ZTD"), "S", "", map, TRUE));
    ASSERT_TRUE(file.Load(folder.Files("ABCDEFGH.ZTD"), TRUE));
    EXPECT_EQ((std::vector<std::string>{"00000008/0/2/1", "00000010/0/0/2", "00000018/0/0/3"}), Describe(file.GetMap()));
}

TEST(DataFile, UserNameTableTakesOnlyItsAddresses)
{
    ProgramFolder folder;
    // Old names in every entry show that the load empties those for which the file has no record.
    for (CString& n : UserNameTable) n = "stale";
    PlainFile f;
    // Names lie 25 bytes apart from file-only byte 10000, at bit 0: 10050 gives entry (10050 -
    // 10000) / 25 = 2 and 16350 gives entry 254. The other records each miss by one thing: past
    // the end, between two entries, at another bit, a device address, or below the start.
    f.Header()
        .Item(0, FileOnly(10000), 5, "first")
        .Item(0, FileOnly(16350), 5, "last")
        .Item(0, FileOnly(10050), 5, "third")
        .Item(0, FileOnly(16375), 5, "beyond")
        .Item(0, FileOnly(10005), 5, "between")
        .Item(0, FileOnly(10025, 3), 5, "bit three")
        .Item(0, Device(10075), 5, "device")
        .Item(0, FileOnly(9975), 5, "below")
        .End()
        .WriteTo(folder.Files("A1B2C3D0.ZTD"));
    DataFile file;
    ASSERT_TRUE(file.Load(folder.Files("A1B2C3D0.ZTD"), TRUE, DataFile::FillUserNames));
    EXPECT_STREQ("first", UserNameTable[0]);
    EXPECT_STREQ("", UserNameTable[1]);
    EXPECT_STREQ("third", UserNameTable[2]);
    EXPECT_STREQ("", UserNameTable[3]);
    EXPECT_STREQ("last", UserNameTable[254]);
}

// Only the open document's own load sets the user names: the index rebuild, the re-saving and
// any other bulk or side read of another installation's file leave them as they were.
TEST(DataFile, OnlyALoadThatAsksSetsTheUserNames)
{
    ProgramFolder folder;
    // Emptied so that the last check on entry 1 can only fail because of a read made in this test.
    for (CString& n : UserNameTable) n.Empty();
    CDataMap own, other;
    AddItem(own, FileOnly(10000), 5, 0, "Anna");
    AddItem(other, FileOnly(10000), 5, 0, "Fr\xE4mling");
    AddItem(other, FileOnly(10025), 5, 0, "Okand");
    DataFile writer;
    ASSERT_TRUE(writer.Save(folder.Files("A0000010.ZTD"), kSystem, kPassword, own, FALSE));
    ASSERT_TRUE(writer.Save(folder.Files("B0000010.ZTD"), kSystem, kPassword, other, FALSE));

    DataFile document;
    ASSERT_TRUE(document.Load(folder.Files("A0000010.ZTD"), TRUE, DataFile::FillUserNames));
    ASSERT_STREQ("Anna", UserNameTable[0]);

    DataFile side;
    EXPECT_TRUE(side.Load(folder.Files("B0000010.ZTD"), FALSE));
    // The side file was really read, with both its names in the map, so an unchanged table is not
    // the result of a load that did nothing.
    EXPECT_EQ(2, side.GetMap().GetCount());
    EXPECT_TRUE(side.ScanIndexLine(folder.Files("B0000010.ZTD")));
    EXPECT_TRUE(BuildDataIndex());
    MessageBoxScript boxes;
    boxes.Expect(IDS_REENCRYPT_FILES);
    EXPECT_TRUE(ReencryptDataFiles("nytt", kPassword));
    EXPECT_TRUE(boxes.Done());
    EXPECT_STREQ("Anna", UserNameTable[0]);
    // The other file has "Okand" at 10025, which is entry 1, so a read that filled the table would
    // show here even if the open document were read after it.
    EXPECT_STREQ("", UserNameTable[1]);
}

TEST(DataFile, LaterRecordOfTheSameAddressWins)
{
    ProgramFolder folder;
    PlainFile f;
    f.Header().Item(2, Device(5), 0, "old").Item(0, Device(5), 1, "new").End().WriteTo(folder.Files("A1B2C3D0.ZTD"));
    DataFile file;
    ASSERT_TRUE(file.Load(folder.Files("A1B2C3D0.ZTD"), TRUE));
    // Describe gives address, type, flags and text; Device(5) is bit address 5 * 8 = 40,
    // hexadecimal 28.
    EXPECT_EQ((std::vector<std::string>{"00000028/1/0/new"}), Describe(file.GetMap()));
    // The index line is collected as the records are read, so it keeps "old", which had flag 2,
    // although the map now holds "new" with flags 0.
    EXPECT_STREQ("A1B2C3D0\told", file.GetIndexLine());
}

// Types 7 and 8 hold key values, which must stay out of the log whether they are the replaced
// text, the replacing one or both. The cases cover each of these orders.
TEST(DataFile, NoKeyValueReachesTheDebugLogWhenARecordRepeats)
{
    struct Case {
        UINT firstType;
        const char* first;
        UINT laterType;
        const char* later;
        const char* loaded;
    } cases[] = {
        {7, "0123ABCD", 5, "Vanlig text", "00000028/5/0/Vanlig text"},
        {8, "10101010", 0, "1234", "00000028/0/0/1234"},
        {5, "Vanlig text", 7, "0123ABCD", "00000028/7/0/0123ABCD"},
        {7, "0123ABCD", 8, "10101010", "00000028/8/0/10101010"},
    };
    for (const Case& c : cases) {
        ProgramFolder folder;
        PlainFile f;
        f.Header().Item(0, Device(5), c.firstType, c.first).Item(0, Device(5), c.laterType, c.later).End();
        f.WriteTo(folder.Files("A1B2C3D0.ZTD"));
        // Capturing starts before the load, so that a line written while the repeated record is
        // handled is caught.
        DebugLogCapture log;
        DataFile file;
        ASSERT_TRUE(file.Load(folder.Files("A1B2C3D0.ZTD"), FALSE));
        EXPECT_EQ((std::vector<std::string>{c.loaded}), Describe(file.GetMap()));
        std::string lines = log.Lines();
        // Only texts of types 7 and 8 count as a leak; the ordinary texts in the same cases may be
        // logged.
        auto keyLogged = [&](UINT type, const char* text) {
            return (type == 7 || type == 8) && lines.find(text) != std::string::npos;
        };
        EXPECT_FALSE(keyLogged(c.firstType, c.first)) << lines;
        EXPECT_FALSE(keyLogged(c.laterType, c.later)) << lines;
    }
}

TEST(DataFile, HeaderKeyFallsBackToTitleThenNewFileId)
{
    ProgramFolder folder;
    PlainFile noKey;
    // The tag is followed directly by the zero, without a colon and key, which is a valid header.
    // The checksum 0 does not matter, as ReadHeader does not check it.
    noKey.Raw("<ZT_DATA>").Raw(std::string(1, '\0')).Raw("\x01").Raw(std::string(128, '\0')).Text("S").Int(1).Int(0);
    DataFile file;
    CString key, system, password;
    noKey.WriteTo(folder.Files("B7654320.ZTD"));
    EXPECT_TRUE(file.ReadHeader(folder.Files("B7654320.ZTD"), key, system, password, TRUE));
    EXPECT_STREQ("B7654320", key);
    EXPECT_STREQ("S", system);
    // "other" has five lower-case letters and cannot serve as a key, so a new one is made,
    // beginning with "Q".
    noKey.WriteTo(folder.Files("other.ZTD"));
    EXPECT_TRUE(file.ReadHeader(folder.Files("other.ZTD"), key, system, password, TRUE));
    EXPECT_TRUE(IsValidKey(key));
    EXPECT_EQ('Q', key[0]);
    // A header that fails still sets the key.
    MessageBoxScript boxes;
    boxes.Expect(IDS_NOT_DATA_FILE);
    // The lower-case "c" after the colon makes the header fail, and the key is then taken from the
    // title of the file.
    WriteBytes(folder.Files("C0000000.ZTD"), Scrambled("<ZT_DATA>:c"));
    EXPECT_FALSE(file.ReadHeader(folder.Files("C0000000.ZTD"), key, system, password, TRUE));
    EXPECT_STREQ("C0000000", key);
}

TEST(DataFile, KeyCharacters)
{
    EXPECT_TRUE(IsValidKey("09AZQ0X0"));
    // Too short, too long, or with a character other than 0 to 9 and A to Z. The literal with \xC5
    // is split because "E" would be read as part of the escape.
    const char* bad[] = {"", "ABCDEFG", "ABCDEFGHI", "abcdefgh", "ABC.EFGH", "ABC\xC5" "EFGH", "..\\..\\x"};
    for (const char* k : bad) EXPECT_FALSE(IsValidKey(k)) << k;
}

TEST(DataFile, DamagedFilesFailWithTheirReason)
{
    ProgramFolder folder;
    std::string good = PlainFile().Header().Item(2, Device(1), 0, "abc").End().bytes;
    // The size of a header alone is the offset of the first item in a file built with the same
    // header.
    size_t itemsAt = PlainFile().Header().bytes.size();
    std::string flipped = good;
    // Flags, address and type take 4 bytes each, so the text starts at 12 and offset 13 is the "b"
    // of "abc". It becomes "r", which leaves the structure readable and only the sum wrong.
    flipped[itemsAt + 13] ^= 0x10;  // inside the item's text
    std::string badSum = good;
    badSum[badSum.size() - 1] ^= 0x01;
    // The longest text that loads has 4095 characters; this one is a character too long, the next
    // one just fits.
    std::string longText = PlainFile().Header().Item(0, Device(1), 0, std::string(4096, 'x')).End().bytes;
    std::string longestText = PlainFile().Header().Item(0, Device(1), 0, std::string(4095, 'x')).End().bytes;
    std::string longName = PlainFile().Header("A1B2C3D0", "", std::string(4096, 'n')).End().bytes;
    std::string noPwEnd = PlainFile().Header().bytes;
    // Fills the whole password field with nonzero bytes, so no terminating zero is found in it.
    noPwEnd.replace(20, 128, std::string(128, 'p'));

    // Each row gives the plain bytes, the one message Load must show, and whether the header alone
    // still reads. Literals with a zero inside need an explicit length, or the string would stop
    // there. The cuts follow the layout: 100 lies in the password field (20 to 147), 150 in the
    // system name, and itemsAt + 6 in the address of the first item.
    struct Case {
        const char* what;
        std::string plain;
        UINT shown;       // 0: loads
        bool headerReads;
    } cases[] = {
        {"intact", good, 0, true},
        {"empty", "", IDS_NOT_DATA_FILE, false},
        {"other tag", "<ZT_FORM>:A1B2C3D0", IDS_NOT_DATA_FILE, false},
        {"lower-case key", std::string("<ZT_DATA>:a1B2C3D0\0\x01", 20), IDS_NOT_DATA_FILE, false},
        {"cut in key", "<ZT_DATA>:A1B2", IDS_NOT_DATA_FILE, false},
        {"no 0x00 after key", std::string("<ZT_DATA>:A1B2C3D0X\x01", 20), IDS_NOT_DATA_FILE, false},
        {"bad key marker", std::string("<ZT_DATA>;A1B2C3D0\0\x01", 20), IDS_NOT_DATA_FILE, false},
        {"version 2", std::string("<ZT_DATA>:A1B2C3D0\0\x02", 20) + good.substr(20), IDS_UNKNOWN_VERSION, false},
        {"cut before version", std::string("<ZT_DATA>:A1B2C3D0\0", 19), IDS_UNKNOWN_VERSION, false},
        {"password without end", noPwEnd, IDS_WRONG_PASSWORD, false},
        {"cut in password field", good.substr(0, 100), IDS_WRONG_PASSWORD, false},
        {"cut in system name", good.substr(0, 150), IDS_CANNOT_READ_FILE, false},
        {"system name too long", longName, IDS_CANNOT_READ_FILE, false},
        {"cut in item list", good.substr(0, itemsAt + 6), IDS_CANNOT_READ_FILE, true},
        {"text too long", longText, IDS_CANNOT_READ_FILE, true},
        {"longest text", longestText, 0, true},
        {"changed text", flipped, IDS_BAD_CHECKSUM, true},
        {"changed checksum", badSum, IDS_BAD_CHECKSUM, true},
        {"no checksum", good.substr(0, good.size() - 4), IDS_BAD_CHECKSUM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString path = folder.Files("A1B2C3D0.ZTD");
        WriteBytes(path, Scrambled(c.plain));
        MessageBoxScript boxes;
        if (c.shown) boxes.Expect(c.shown);
        DataFile file;
        EXPECT_EQ(c.shown == 0, file.Load(path, TRUE) != FALSE);
        // Copied here so that only the box from Load is counted; the reads below are asked to be
        // silent.
        auto calls = boxes.Calls();
        if (c.shown) {
            ASSERT_EQ(1u, calls.size());
            EXPECT_EQ(0, calls[0].text.Find("Kan inte l\xE4sa filen.\nfil: "));
            EXPECT_NE(-1, calls[0].text.Find(path));
        }
        CString key, system, password;
        // The header can be read when the damage lies further on, so a successful ReadHeader does
        // not show that the file will load.
        EXPECT_EQ(c.headerReads, file.ReadHeader(path, key, system, password, FALSE) != FALSE);
        // ScanIndexLine must succeed exactly when Load does, including the checksum.
        EXPECT_FALSE(file.ScanIndexLine(path) != (c.shown == 0));
    }
}

TEST(DataFile, EveryTruncationAndBitFlipFailsQuietly)
{
    ProgramFolder folder;
    std::string good = PlainFile().Header().Item(2, FileOnly(10000), 5, "Anna").Item(0, Device(3), 1, "7F").End().bytes;
    CString path = folder.Files("A1B2C3D0.ZTD");
    DataFile file;
    // Stops one short of the full length, since the whole file would load.
    for (size_t n = 0; n < good.size(); ++n) {
        WriteBytes(path, Scrambled(good.substr(0, n)));
        EXPECT_FALSE(file.Load(path, FALSE)) << "cut at " << n;
    }
    // One flipped bit changes a byte by 1 to 128, which the sum cannot miss; in the checksum
    // itself it makes the stored number wrong. Damage to the password filler is therefore found
    // too.
    for (size_t i = 0; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            bad[i] ^= char(1 << bit);
            WriteBytes(path, Scrambled(bad));
            EXPECT_FALSE(file.Load(path, FALSE)) << "byte " << i << " bit " << bit;
        }
}

// The checksum comes last, so a wrong one is noticed only after the items have gone into the map,
// the index line and, when asked for, UserNameTable. Callers must look at the result before using
// any of them.
TEST(DataFile, AFailedLoadKeepsWhatWasRead)
{
    ProgramFolder folder;
    std::string plain = PlainFile().Header().Item(2, Device(1), 0, "one").Item(0, FileOnly(10000), 5, "Anna").End().bytes;
    plain[plain.size() - 1] ^= 0x40;
    WriteBytes(folder.Files("A1B2C3D0.ZTD"), Scrambled(plain));
    DataFile file;
    EXPECT_FALSE(file.Load(folder.Files("A1B2C3D0.ZTD"), FALSE, DataFile::FillUserNames));
    EXPECT_EQ(2, file.GetMap().GetCount());
    EXPECT_STREQ("A1B2C3D0\tone", file.GetIndexLine());
    EXPECT_STREQ("Anna", UserNameTable[0]);
}

// A failed save leaves the old file as it was; when the system refused (the file in use,
// read-only, on a write-protected medium, a full disk) the message begins with its reason.
TEST(DataFile, AFailedSaveLeavesTheOldFileByteForByte)
{
    ProgramFolder folder;
    CDataMap map;
    FillMap(map);
    CDataMap tooLong;
    // One character more than Load accepts. Save must refuse it, or it would write a file that
    // cannot be read back.
    AddItem(tooLong, Device(1), 5, 0, std::string(4096, 'x').c_str());

    enum Hold { None, InUse, ReadOnly, Protected, Full, Spoiling };
    struct Case {
        const char* what;
        const char* name;
        std::string password;
        const CDataMap* data;
        Hold hold;
        DWORD reason;  // the system's, named first; 0 for none
    } cases[] = {
        {"title of three characters", "ABC.ZTD", "", &map, None, 0},
        {"title with a character no key has", "ABCDEFG_.ZTD", "", &map, None, 0},
        {"password of 128 bytes", "ABCDEFGH.ZTD", std::string(128, 'p'), &map, None, 0},
        {"text the reader cannot hold", "ABCDEFGH.ZTD", "", &tooLong, None, 0},
        {"file in use", "ABCDEFGH.ZTD", "", &map, InUse, ERROR_SHARING_VIOLATION},
        {"read-only file", "ABCDEFGH.ZTD", "", &map, ReadOnly, ERROR_ACCESS_DENIED},
        {"write-protected medium", "ABCDEFGH.ZTD", "", &map, Protected, ERROR_WRITE_PROTECT},
        {"full disk", "ABCDEFGH.ZTD", "", &map, Full, ERROR_DISK_FULL},
        {"a disk that spoils what it writes", "ABCDEFGH.ZTD", "", &map, Spoiling, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString path = folder.Files(c.name);
        const std::string old = "old contents that must survive";
        WriteBytes(path, old);
        HANDLE held = INVALID_HANDLE_VALUE;
        // Share mode 0 keeps everyone else from opening the file until this handle is closed.
        if (c.hold == InUse) held = ::CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (c.hold == ReadOnly) ::SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY);
        {
            // These act only while they exist. They are created after the old contents have been
            // written and end with the block, before the file is compared.
            std::unique_ptr<FullDisk> full(c.hold == Full ? new FullDisk : nullptr);
            std::unique_ptr<SpoilingDisk> spoiling(c.hold == Spoiling ? new SpoilingDisk : nullptr);
            std::unique_ptr<WriteProtectedFolder> stick(c.hold == Protected ? new WriteProtectedFolder(folder.Files(""))
                                                                               : nullptr);
            MessageBoxScript boxes;
            boxes.Expect(IDS_CANNOT_SAVE_FILE);
            DataFile file;
            EXPECT_FALSE(file.Save(path, kSystem, c.password.c_str(), *c.data, TRUE));
            EXPECT_EQ(c.reason, file.GetSystemError());
            auto calls = boxes.Calls();
            ASSERT_EQ(1u, calls.size());
            CString named = c.reason ? SystemErrorText(c.reason) : CString();
            // An empty system text would let the comparison below pass without any reason in the
            // message.
            ASSERT_TRUE(!c.reason || !named.IsEmpty());
            EXPECT_STREQ(named + "Kan inte spara filen.\nfil: " + path, calls[0].text);
        }
        // The handle has to go before Bytes can open the file, and the read-only mark before the
        // file can be deleted.
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
        ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(old, Bytes(path));
        // The one file is the old one itself. Each case deletes its file at the end, so the count
        // holds for the next name as well.
        EXPECT_EQ(1, FolderFileCount(folder.Path() + "FILES\\"));  // no temporary file left behind
        ::DeleteFileA(path);
    }
    EXPECT_FALSE(FileExists(folder.Index("DATA.ZTI")));  // no failed save reached the index
}

TEST(DataFile, SaveIntoAMissingFolderFailsWithThePrefix)
{
    ProgramFolder folder;
    CDataMap map;
    MessageBoxScript boxes;
    boxes.Expect(IDS_CANNOT_SAVE_FILE);
    DataFile file;
    EXPECT_FALSE(file.Save(folder.Path() + "NOWHERE\\ABCDEFGH.ZTD", "S", "", map, TRUE));
}

// Reading asks for reading only: a file marked read-only or on a write-protected medium reads
// whole, and only writing it is refused.
TEST(DataFile, AFileThatMayNotBeWrittenStillReads)
{
    for (ReadOnlyWay way : kReadOnlyWays) {
        SCOPED_TRACE(NameOf(way));
        ProgramFolder folder;
        CDataMap map;
        FillMap(map);
        CString path = folder.Files("ABCDEFGH.ZTD");
        // Saved before the protection is set up, as afterwards no save would succeed.
        ASSERT_TRUE(DataFile().Save(path, kSystem, kPassword, map, FALSE));
        // Declared after the folder and so destroyed before it, which lifts the protection before
        // the folder is cleaned up.
        ReadOnlyFiles readOnly(way, {path});
        DataFile file;
        CString key, system, password;
        EXPECT_TRUE(file.ReadHeader(path, key, system, password, TRUE));
        EXPECT_STREQ(kSystem, system);
        ASSERT_TRUE(file.Load(path, TRUE));
        EXPECT_EQ(Describe(map), Describe(file.GetMap()));
        MessageBoxScript boxes;
        boxes.Expect(IDS_CANNOT_SAVE_FILE);
        EXPECT_FALSE(file.Save(path, kSystem, kPassword, map, TRUE));
        // The same object has just loaded the file, so the error must be the one from the refused
        // save.
        EXPECT_EQ(RefusalOf(way), file.GetSystemError());
        EXPECT_EQ(0, boxes.Calls().at(0).text.Find(SystemErrorText(RefusalOf(way))));
    }
}

// A file the system does not let the program read is told with the system's reason.
TEST(DataFile, AFileThatCannotBeReadNamesTheSystemsReason)
{
    ProgramFolder folder;
    CDataMap map;
    CString path = folder.Files("ABCDEFGH.ZTD");
    ASSERT_TRUE(DataFile().Save(path, "S", "", map, FALSE));
    struct Case {
        const char* what;
        CString path;
        bool held;
        DWORD reason;
    } cases[] = {
        {"in use by another program", path, true, ERROR_SHARING_VIOLATION},
        {"missing", folder.Files("ABCDEFGX.ZTD"), false, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HANDLE held = c.held ? ::CreateFileA(c.path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        MessageBoxScript boxes;
        // ReadHeader and Load each report the failure themselves, so the same message is expected
        // twice.
        boxes.Expect(IDS_CANNOT_READ_FILE).Expect(IDS_CANNOT_READ_FILE);
        DataFile file;
        CString key, system, password;
        EXPECT_FALSE(file.ReadHeader(c.path, key, system, password, TRUE));
        EXPECT_FALSE(file.Load(c.path, TRUE));
        // Read after both calls, so this is the reason left by Load; the texts compared below
        // cover ReadHeader as well.
        EXPECT_EQ(c.reason, file.GetSystemError());
        const CString told = SystemErrorText(c.reason) + "Kan inte l\xE4sa filen.\nfil: " + c.path;
        for (const MessageBoxCall& call : boxes.Calls()) EXPECT_STREQ(told, call.text);
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    }
}

TEST(DataFile, SaveAddsOrReplacesItsIndexLine)
{
    ProgramFolder folder;
    CDataMap map;
    AddItem(map, FileOnly(1), 5, 2, "first");
    DataFile file;
    ASSERT_TRUE(file.Save(folder.Files("ABCDEFGH.ZTD"), "S", "", map, TRUE));
    ASSERT_TRUE(file.Save(folder.Path() + "ABCDEFG1.ZTD", "S", "", map, TRUE));  // outside FILES\ too
    AddItem(map, FileOnly(1), 5, 2, "second\nline");
    ASSERT_TRUE(file.Save(folder.Files("ABCDEFGH.ZTD"), "S", "", map, TRUE));
    // The second save of ABCDEFGH replaced its line instead of adding another. The line break
    // inside the text is dropped, because it would split the entry into two lines.
    EXPECT_EQ("ABCDEFG1\tfirst\r\nABCDEFGH\tsecondline\r\n", Bytes(folder.Index("DATA.ZTI")));
}

TEST(DataFile, SaveSucceedsWhenTheIndexIsInUse)
{
    ProgramFolder folder;
    // Creates the index file and holds it with share mode 0, so that Save cannot open it.
    HANDLE held = ::CreateFileA(folder.Index("DATA.ZTI"), GENERIC_READ, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CDataMap map;
    MessageBoxScript boxes;
    boxes.Expect(IDS_CANNOT_OPEN_FILE);
    DataFile file;
    // The data file is already written when the index fails, so Save still reports success. The
    // box about the index appears even though FALSE is passed.
    EXPECT_TRUE(file.Save(folder.Files("ABCDEFGH.ZTD"), "S", "", map, FALSE));
    EXPECT_STREQ(SystemErrorText(ERROR_SHARING_VIOLATION) + "Kan inte \xF6ppna filen.\nfil: DATA.ZTI",
                 boxes.Calls().at(0).text);
    ::CloseHandle(held);
}

// Loaded items have size 0, and Save leaves device texts of unknown size as they are. Leading
// zeros and the trailing space must therefore survive a load and a save, although the same texts
// with a known size could be rewritten.
TEST(DataFile, LoadedMapSavedAgainKeepsEveryText)
{
    ProgramFolder folder;
    PlainFile()
        .Header()
        .Item(0, Device(1), 1, "00FF")
        .Item(0, Device(2), 0, "0012")
        .Item(2, Device(3), 5, "x y ")
        .End()
        .WriteTo(folder.Files("A1B2C3D0.ZTD"));
    DataFile file;
    ASSERT_TRUE(file.Load(folder.Files("A1B2C3D0.ZTD"), TRUE));
    std::vector<std::string> loaded = Describe(file.GetMap());
    CDataMap copy;
    file.CopyMapTo(copy);
    ASSERT_TRUE(file.Save(folder.Files("A1B2C3D0.ZTD"), "KD 375", "secret", copy, TRUE));
    ASSERT_TRUE(file.Load(folder.Files("A1B2C3D0.ZTD"), TRUE));
    EXPECT_EQ(loaded, Describe(file.GetMap()));
}

TEST(DataFile, DeviceValuesAreStoredInTheNormalFormOfTheirConversion)
{
    ProgramFolder folder;
    CDataMap map;
    // The bit size is what makes Save convert a device text, so the helper sets it on the item
    // that AddItem returns.
    auto sized = [&](UINT address, BYTE type, BYTE flags, const char* text, int bits) {
        AddItem(map, address, type, flags, text)->GetSize().SetValue(bits);
    };
    sized(Device(1), 1, 2, "00ff", 16);   // hexadecimal with leading zeros
    sized(Device(3), 0, 0, "007", 8);     // decimal with leading zeros
    sized(Device(4), 0, 0, "12a", 8);     // refused: not a number
    sized(Device(5), 1, 0, "xyz", 8);     // refused: not hexadecimal
    sized(Device(6), 7, 0, "1234", 16);   // a key code is never stored
    sized(Device(8), 8, 0, "0", 1);       // key bits are stored as "1"
    AddItem(map, Device(9), 1, 0, "00ff");           // size unknown: as it is
    sized(FileOnly(1), 1, 0, "00ff", 16);            // file-only: as it is
    DataFile file;
    ASSERT_TRUE(file.Save(folder.Files("ABCDEFGH.ZTD"), "S", "", map, TRUE));
    EXPECT_STREQ("ABCDEFGH\t00ff", file.GetIndexLine());  // the line a save adds keeps the typed text
    ASSERT_TRUE(file.Load(folder.Files("ABCDEFGH.ZTD"), TRUE));
    // File-only items come first in the map although FileOnly(1) was added last. "00ff" with 16
    // bits becomes "FF" and "007" becomes "7", while texts that do not fit their conversion are
    // stored unchanged.
    EXPECT_EQ((std::vector<std::string>{"80000008/1/0/00ff", "00000008/1/2/FF", "00000018/0/0/7",
                                        "00000020/0/0/12a", "00000028/1/0/xyz", "00000030/7/0/",
                                        "00000040/8/0/1", "00000048/1/0/00ff"}),
              Describe(file.GetMap()));
    // After loading, the index line is built from the stored text, so it differs from the line the
    // save produced for the same item.
    EXPECT_STREQ("ABCDEFGH\tFF", file.GetIndexLine());
}
