// Every conversion type: text -> bytes in the image -> shown text, with the results the callers
// rely on (1 invalid character or unknown type, 2 too long / out of range / size not held).
#include <gtest/gtest.h>
#include "forms/Conversion.h"
#include "forms/CentralLetters.h"
#include "tests/conversions/HexBytes.h"

namespace {
BitAddress Pos(UINT byte, UINT bit = 0)
{
    BitAddress a;
    a.Set(FALSE, byte, bit);
    return a;
}

BitAddress Bits(UINT bits)
{
    BitAddress s;
    s.SetValue(int(bits));
    return s;
}


// An image of zeros around the field, so kept bits are visible as 0.
MemoryImage ZeroImage(int address, int n)
{
    MemoryImage img;
    std::vector<BYTE> zeros(size_t(n) + 32, 0);
    img.Write(address - 16, int(zeros.size()), zeros.data());
    return img;
}

struct WriteCase {
    int type;
    UINT bits;
    const char* text;
    int result;
    const char* stored; // the field's bytes in an image of zeros (when result is 0)
    const char* shown;  // ReadField's text of them
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << "type " << c.type << ", " << c.bits << " bits, text \"" << c.text << "\"";
}

const WriteCase kWriteCases[] = {
    // Dec
    {0, 32, "4294967295", 0, "FF FF FF FF", "4294967295"},
    {0, 32, "4294967296", 2, "", ""},
    {0, 32, "42949672950", 2, "", ""},
    {0, 32, "99999999999x", 2, "", ""}, // too large before the bad character is seen
    {0, 16, "12a", 1, "", ""},
    {0, 16, "-1", 1, "", ""},
    {0, 16, "", 0, "00 00", "0"},
    {0, 8, "256", 0, "00", "0"},
    {0, 8, "300", 0, "2C", "44"},
    {0, 12, "4095", 0, "FF 0F", "4095"},
    {0, 24, "0001234", 0, "D2 04 00", "1234"},
    {0, 40, "4294967295", 0, "FF FF FF FF 00", "4294967295"},
    {0, 1, "3", 0, "01", "1"},
    // DecMinus
    {9, 8, "1", 0, "00", "1"},
    {9, 8, "0", 0, "00", "1"},
    {9, 8, "6", 0, "05", "6"},
    {9, 32, "4294967296", 2, "", ""},
    {9, 8, "x", 1, "", ""},
    // Ohm
    {6, 8, "0", 0, "00", "0"},
    {6, 8, "22", 0, "01", "15"},
    {6, 8, "40", 0, "03", "50"},
    {6, 8, "99999", 0, "F5", "99999"},
    {6, 8, "150000", 0, "FF", "99999"},
    {6, 8, "99999999999999999999999", 0, "FF", "99999"},
    {6, 8, "", 0, "00", "0"},
    {6, 8, "1a", 1, "", ""},
    {6, 16, "4700", 0, "87 00", "4700"},
    // Hex
    {1, 16, "1a2", 0, "A2 01", "1A2"},
    {1, 12, "00F", 0, "0F 00", "F"},
    {1, 16, "0", 0, "00 00", "0"},
    {1, 16, "", 0, "00 00", "0"},
    {1, 16, "12345", 2, "", ""},
    {1, 6, "1", 2, "", ""},
    {1, 8, "G", 1, "", ""},
    {1, 32, "DEADbeef", 0, "EF BE AD DE", "DEADBEEF"},
    // HexLeft (2 and 3 are the same)
    {2, 32, "12", 0, "12 FF FF FF", "12"},
    {2, 32, "", 0, "FF FF FF FF", ""},
    {3, 16, "aB", 0, "AB FF", "AB"},
    {2, 16, "F1FF", 0, "F1 FF", "F1"},
    {2, 8, "123", 2, "", ""},
    {2, 10, "1", 2, "", ""},
    {2, 8, "x", 1, "", ""},
    // An odd number of digits: the last digit fills the field's last four bits.
    {2, 12, "ABC", 0, "AB 0C", "ABC"},
    {2, 12, "A", 0, "AF 0F", "A"},
    {2, 4, "5", 0, "05", "5"},
    // Keys: written like their base, never shown as stored
    {7, 16, "12", 0, "12 FF", ""},
    {7, 8, "123", 2, "", ""},
    {7, 8, "x", 1, "", ""},
    {8, 4, "101", 0, "05", "1"},
    {8, 4, "", 0, "00", "1"},
    {8, 4, "2", 1, "", ""},
    // Bin
    {4, 8, "101", 0, "05", "101"},
    {4, 8, "0", 0, "00", "0"},
    {4, 8, "", 0, "00", "0"},
    {4, 8, "00000110", 0, "06", "110"},
    {4, 8, "2", 1, "", ""},
    {4, 8, "101010101", 2, "", ""},
    {4, 12, "100000000001", 0, "01 08", "100000000001"},
    {4, 1, "1", 0, "01", "1"},
    // Txt, with the central's letters
    {5, 40, "\xC5ke", 0, "8F 6B 65 20 20", "\xC5ke"},
    {5, 40, "", 0, "FF FF FF FF FF", ""},
    {5, 40, "abcdef", 2, "", ""},
    {5, 12, "a", 2, "", ""},
    {5, 48, "\xE4\xF6\xC4\xD6\xE5\xC5", 0, "84 94 8E 99 86 8F", "\xE4\xF6\xC4\xD6\xE5\xC5"},
    {5, 24, "a b", 0, "61 20 62", "a b"},
    {5, 24, "ab ", 0, "61 62 20", "ab"},
    {5, 0, "", 0, "", ""},
    // No conversion for the type
    {10, 8, "1", 1, "", ""},
    {255, 8, "1", 1, "", ""},
    {-1, 8, "1", 1, "", ""},
    {256, 8, "7", 0, "07", "7"}, // only the low 8 bits name the type
};

class ConversionWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ConversionWrite, StoresAndShows)
{
    const WriteCase& c = GetParam();
    const int address = 0x120;
    int n = int((c.bits + 7) / 8);
    MemoryImage img = ZeroImage(address, n);
    MemoryImage before = img;
    int r = WriteField(c.type, c.text, Pos(address), Bits(c.bits), &img);
    ASSERT_EQ(c.result, r);
    if (r != 0) {
        // A refused text leaves the image alone.
        EXPECT_EQ(ReadImage(before, address - 16, n + 32), ReadImage(img, address - 16, n + 32));
        return;
    }
    EXPECT_EQ(c.stored, BytesHex(ReadImage(img, address, n)));
    EXPECT_EQ(0, ReadImage(img, address - 1, 1)[0]);
    EXPECT_EQ(0, ReadImage(img, address + n, 1)[0]);
    CString shown = "junk";
    EXPECT_EQ(0, ReadField(c.type, shown, Pos(address), Bits(c.bits), &img));
    EXPECT_STREQ(c.shown, shown.c_str());
}

INSTANTIATE_TEST_SUITE_P(Table, ConversionWrite, ::testing::ValuesIn(kWriteCases));

struct ReadCase {
    int type;
    UINT bits;
    const char* memory;
    int result;
    const char* shown;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << "type " << c.type << ", " << c.bits << " bits, memory " << c.memory;
}

const ReadCase kReadCases[] = {
    {0, 40, "00 00 00 00 01", 2, ""},          // a set bit above 31
    {0, 40, "FF FF FF FF 00", 0, "4294967295"},
    {0, 4, "F5", 0, "5"},                        // bits above the field are not the value's
    {9, 32, "FF FF FF FF", 0, "0"},              // shown one higher, in 32 bits
    {9, 8, "FF", 0, "256"},
    {6, 8, "FA", 0, "99999"},
    {6, 16, "2C 01", 0, "0"},                    // index 300 is not in the table
    {6, 32, "FF FF FF FF", 0, "0"},
    {6, 40, "00 00 00 00 01", 2, ""},
    {1, 6, "00", 2, ""},
    {1, 16, "FF FF", 0, "FFFF"},
    {2, 6, "00", 2, ""},
    {2, 16, "FF FF", 0, ""},
    {2, 16, "0F F0", 0, "0FF0"},
    {7, 16, "12 34", 0, ""},
    {7, 6, "12", 0, ""},
    {8, 8, "00", 0, "1"},
    {4, 8, "FF", 0, "11111111"},
    {4, 0, "", 0, ""},
    {5, 32, "41 00 42 43", 0, "A"},             // ends at the first NUL
    {5, 32, "41 20 09 0D", 0, "A"},             // trailing white space removed
    {5, 32, "41 FF FF FF", 0, "A\xFF\xFF\xFF"},
    {5, 32, "20 20 20 20", 0, ""},
    {5, 32, "FF FF FF FF", 0, ""},
    {5, 16, "8E 99", 0, "\xC4\xD6"},
    {5, 12, "41 41", 2, ""},
    {11, 8, "00", 1, ""},
};

class ConversionRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ConversionRead, ShowsWhatTheCentralHolds)
{
    const ReadCase& c = GetParam();
    const int address = 0x40;
    std::vector<BYTE> mem = HexBytes(c.memory);
    MemoryImage img;
    if (!mem.empty()) img.Write(address, int(mem.size()), mem.data());
    CString shown;
    int r = ReadField(c.type, shown, Pos(address), Bits(c.bits), &img);
    ASSERT_EQ(c.result, r);
    if (r == 0) {
        EXPECT_STREQ(c.shown, shown.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ConversionRead, ::testing::ValuesIn(kReadCases));

TEST(Conversion, FromTypeGivesOneObjectPerCode)
{
    for (int t = 0; t <= 9; ++t) EXPECT_NE(nullptr, Conversion::FromType(t)) << t;
    EXPECT_EQ(Conversion::FromType(2), Conversion::FromType(3));
    EXPECT_EQ(Conversion::FromType(0), Conversion::FromType(0x100));
    EXPECT_EQ(nullptr, Conversion::FromType(10));
    EXPECT_EQ(nullptr, Conversion::FromType(255));
}

TEST(Conversion, ParseSizesTheValueBytes)
{
    CByteArray bytes;
    bytes.Add(0x55);
    bytes.Add(0x55);
    bytes.Add(0x55);
    EXPECT_EQ(0, Conversion::FromType(0)->Parse("1", Bits(9), &bytes));
    EXPECT_EQ("01 00", BytesHex(std::vector<BYTE>(bytes.GetData(), bytes.GetData() + bytes.GetSize())));
}

TEST(Conversion, FormatOfShortValueBytesReadsNoFurther)
{
    // A caller that hands fewer bytes than the size gets zeros for the rest, not a read past them.
    CByteArray one;
    one.Add(0x12);
    CString text;
    EXPECT_EQ(0, Conversion::FromType(1)->Format(text, Bits(32), &one));
    EXPECT_STREQ("12", text.c_str());
    EXPECT_EQ(0, Conversion::FromType(5)->Format(text, Bits(32), &one));
    EXPECT_STREQ("\x12", text.c_str());
}

TEST(Conversion, FieldLargerThanTheCentralIsRefused)
{
    MemoryImage img;
    BitAddress huge;
    huge.Set(FALSE, 0x0FFFFFFF, 7);
    for (int t = 0; t <= 9; ++t) {
        EXPECT_EQ(2, WriteField(t, "1", Pos(0), huge, &img)) << t;
        CString text;
        EXPECT_EQ(2, ReadField(t, text, Pos(0), huge, &img)) << t;
    }
    EXPECT_EQ(0, img.GetBlockCount());
}

TEST(Conversion, FieldStraddlingTwoBlocksReadsAndWritesAsAnyOther)
{
    MemoryImage img;
    ASSERT_EQ(0, WriteField(0, "305419896", Pos(0x1E), Bits(32), &img)); // 0x12345678
    EXPECT_EQ("78 56 34 12", BytesHex(ReadImage(img, 0x1E, 4)));
    EXPECT_EQ(2, img.GetBlockCount());
    CString text;
    ASSERT_EQ(0, ReadField(0, text, Pos(0x1E), Bits(32), &img));
    EXPECT_STREQ("305419896", text.c_str());
    ASSERT_EQ(0, WriteField(5, "\xC5sa-Lena", Pos(0x2C), Bits(64), &img));
    ASSERT_EQ(0, ReadField(5, text, Pos(0x2C), Bits(64), &img));
    EXPECT_STREQ("\xC5sa-Lena", text.c_str());
}
}

TEST(CentralLetters, OnlyTheSwedishLettersDiffer)
{
    const BYTE ansi[] = {0xC4, 0xC5, 0xD6, 0xE4, 0xE5, 0xF6};
    const BYTE central[] = {0x8E, 0x8F, 0x99, 0x84, 0x86, 0x94};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(central[i], LetterToCentral(ansi[i]));
        EXPECT_EQ(ansi[i], LetterFromCentral(central[i]));
    }
    int changedTo = 0, changedFrom = 0;
    for (int c = 0; c < 256; ++c) {
        changedTo += LetterToCentral(BYTE(c)) != c;
        changedFrom += LetterFromCentral(BYTE(c)) != c;
    }
    EXPECT_EQ(6, changedTo);
    EXPECT_EQ(6, changedFrom);
}
