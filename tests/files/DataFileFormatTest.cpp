// The layout and the scrambling of data files, pinned by bytes worked out by hand.
#include <gtest/gtest.h>
#include "files/CrtRandom.h"
#include "files/DataFile.h"
#include "files/ScrambleTable.h"
#include "files/UserNameTable.h"
#include "tests/common/TestRegistry.h"
#include "tests/files/FilesFixture.h"

namespace {
std::string FromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// "A1B2C3D0.ZTD", password 127 times 'k' (so no filler), system "KD 375", two items:
//   flags 2, file-only byte 10000 (0x80013880), type 5, "Anna"
//   flags 0, device byte 16 (0x00000080), type 1, "1F"
// then end marker 1 and the byte sum 0x00003EC6. Byte i is XORed with the table entry i mod 128
// (first entries 33 CC 84 C7: '<' 3C ^ 33 = 0F, 'Z' 5A ^ CC = 96, ...).
const char kGoldenHex[] =
    "0F96D098A95D09656156F65CF8C92F5BFF514210147E0956F25967160910E32E"
    "FBF70B2661D8A7539065051F4E5D540A1246A1DE8F9EF374003A804111BBC40E"
    "126DC6AACA76695165E6A4D27E4C5852BC331D427DC7EC7923FAC21181350263"
    "7CF8B88232098E1AD4042F6D5BBE45519502DB5CD529720B3312C55E3146F41C"
    "58A7EFAC8677364F3407DC06D1900703D00A29113451420EAE070C7D627B8AC5"
    "91A4E04D0AB3C97995600F7425363F61792DCA35E4F5981E5A17EB2A7AD0AE65"
    "79386B";

void FillGoldenMap(CDataMap& map)
{
    AddItem(map, FileOnly(10000), 5, 2, "Anna");
    AddItem(map, Device(16), 1, 0, "1F");
}
}

TEST(CrtRandom, FirstOutputsForSeedOneAreTheRuntimes)
{
    CrtRandom r(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(e, r.Next());
    r.Seed(1);
    EXPECT_EQ(41, r.Next());
}

TEST(ScrambleTable, DrawnFromTheDefaultSeedUnlessTheSettingSaysOtherwise)
{
    CleanProfile clean;
    EXPECT_EQ(kDefaultScrambleSeed, GetScrambleSeed());
    ScrambleBytes t = MakeScrambleTable(kDefaultScrambleSeed);
    const BYTE head[] = {0x33, 0xCC, 0x84, 0xC7, 0xED, 0x1C, 0x5D, 0x24};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(head[i], t[i]) << i;
    EXPECT_EQ(0x77, t[127]);
    EXPECT_TRUE(GetScrambleTable() == t);

    Profile::WriteInt("", ScrambleSeedEntry, 1);
    EXPECT_EQ(1u, GetScrambleSeed());
    EXPECT_EQ(41, MakeScrambleTable(GetScrambleSeed())[0]);
}

TEST(DataFileFormat, SaveWritesTheGoldenBytes)
{
    ProgramFolder folder;
    CDataMap map;
    FillGoldenMap(map);
    DataFile file;
    ASSERT_TRUE(file.Save(folder.Files("A1B2C3D0.ZTD"), "KD 375", std::string(127, 'k'), map, TRUE));
    EXPECT_EQ(FromHex(kGoldenHex), Bytes(folder.Files("A1B2C3D0.ZTD")));
    EXPECT_STREQ("A1B2C3D0\tAnna", file.GetIndexLine());
}

TEST(DataFileFormat, GoldenBytesReadBack)
{
    ProgramFolder folder;
    CString path = folder.Files("A1B2C3D0.ZTD");
    WriteBytes(path, FromHex(kGoldenHex));
    DataFile file;
    CString key, system, password;
    ASSERT_TRUE(file.ReadHeader(path, key, system, password, TRUE));
    EXPECT_STREQ("A1B2C3D0", key);
    EXPECT_STREQ("KD 375", system);
    EXPECT_STREQ(std::string(127, 'k').c_str(), password);

    ASSERT_TRUE(file.Load(path, TRUE, DataFile::FillUserNames));
    CDataMap expected;
    FillGoldenMap(expected);
    EXPECT_EQ(Describe(expected), Describe(file.GetMap()));
    EXPECT_STREQ("Anna", UserNameTable[0]);
    EXPECT_STREQ("A1B2C3D0\tAnna", file.GetIndexLine());
}
