// Fields at any bit offset and of any size: the value is one bit string in memory; reading gives
// back what was written and no bit outside the field ever changes.
#include <gtest/gtest.h>
#include <random>
#include "forms/Conversion.h"
#include "tests/conversions/HexBytes.h"

namespace {
BitAddress Pos(UINT byte, UINT bit)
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

MemoryImage Filled(int address, int n, BYTE fill)
{
    MemoryImage img;
    std::vector<BYTE> bytes(size_t(n), fill);
    img.Write(address, n, bytes.data());
    return img;
}


bool MemBit(const MemoryImage& img, long long bit)
{
    BYTE b;
    img.Read(int(bit / 8), 1, &b);
    return (b >> (bit % 8)) & 1;
}

struct OffsetCase {
    int type;
    UINT byte, bit, bits;
    BYTE fill;
    const char* text;
    const char* memory; // bytes from `byte` on after the write
    const char* shown;
};

void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << "type " << c.type << " at " << c.byte << "." << c.bit << ", " << c.bits << " bits, text \"" << c.text << "\"";
}

const OffsetCase kOffsetCases[] = {
    {4, 0x10, 3, 1, 0x00, "1", "08", "1"},
    {4, 0x10, 3, 1, 0xF7, "1", "FF", "1"},
    {4, 0x10, 3, 1, 0xFF, "0", "F7", "0"},
    // Reaching into the next byte: both bytes get their share of the value.
    {0, 0x10, 5, 6, 0x00, "63", "E0 07", "63"},
    {0, 0x10, 5, 6, 0xFF, "0", "1F F8", "0"},
    {0, 0x10, 5, 6, 0x00, "5", "A0 00", "5"},
    {0, 0x10, 4, 8, 0x00, "171", "B0 0A", "171"},   // 0xAB
    {0, 0x10, 7, 16, 0x00, "65535", "80 FF 7F", "65535"},
    {1, 0x10, 4, 12, 0x00, "ABC", "C0 AB", "ABC"},
    {4, 0x10, 6, 4, 0x00, "1011", "C0 02", "1011"},
    // Left-aligned hex at an offset, whole bytes and an odd digit count.
    {2, 0x10, 4, 16, 0x00, "1234", "20 41 03", "1234"},
    {2, 0x10, 4, 12, 0x00, "ABC", "B0 CA", "ABC"},
    {2, 0x10, 4, 12, 0xFF, "ABC", "BF CA", "ABC"},
    {2, 0x10, 2, 12, 0x00, "A", "BC 3E", "A"},
    // A text one bit into its first byte.
    {5, 0x10, 1, 16, 0x00, "AB", "82 84 00", "AB"},
    // A field at the end of a 16-byte block and into the next.
    {0, 0x1F, 3, 16, 0x00, "65535", "F8 FF 07", "65535"},
};

class BitFieldOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(BitFieldOffset, WritesOnlyTheFieldAndReadsItBack)
{
    const OffsetCase& c = GetParam();
    std::vector<BYTE> expected = HexBytes(c.memory);
    int n = int(expected.size());
    MemoryImage img = Filled(int(c.byte) - 4, n + 8, c.fill);
    ASSERT_EQ(0, WriteField(c.type, c.text, Pos(c.byte, c.bit), Bits(c.bits), &img));
    EXPECT_EQ(c.memory, BytesHex(ReadImage(img, int(c.byte), n)));
    EXPECT_EQ(std::vector<BYTE>(4, c.fill), ReadImage(img, int(c.byte) - 4, 4));
    EXPECT_EQ(std::vector<BYTE>(4, c.fill), ReadImage(img, int(c.byte) + n, 4));
    CString shown;
    ASSERT_EQ(0, ReadField(c.type, shown, Pos(c.byte, c.bit), Bits(c.bits), &img));
    EXPECT_STREQ(c.shown, shown.c_str());
}

INSTANTIATE_TEST_SUITE_P(Table, BitFieldOffset, ::testing::ValuesIn(kOffsetCases));

TEST(BitField, ReadBitsGivesOnlyTheFieldsBits)
{
    std::vector<BYTE> mem = HexBytes("F5 A5 FF");
    MemoryImage img;
    img.Write(0, 3, mem.data());
    CByteArray bytes;
    ReadBits(&bytes, Pos(0, 4), Bits(8), &img);
    ASSERT_EQ(2, bytes.GetSize()); // the bytes the field touches
    EXPECT_EQ(0x5F, bytes[0]);
    EXPECT_EQ(0x00, bytes[1]);
    ReadBits(&bytes, Pos(0, 0), Bits(0), &img);
    EXPECT_EQ(0, bytes.GetSize());
}

TEST(BitField, ZeroSizeWritesNothing)
{
    MemoryImage img;
    CByteArray bytes;
    bytes.Add(0);
    WriteBits(&bytes, Pos(5, 3), Bits(0), &img);
    EXPECT_EQ(0, img.GetBlockCount());
}

// Random fields over random memory, checked bit by bit against the plain definition.
TEST(BitField, RandomFieldsMatchTheBitByBitDefinition)
{
    std::mt19937 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        UINT bits = 1 + rng() % 70;
        UINT byte = 0x0C + rng() % 24; // many cross a 16-byte block
        UINT bit = rng() % 8;
        int span = int((bit + bits + 7) / 8);
        MemoryImage img;
        std::vector<BYTE> noise(size_t(span) + 16);
        for (BYTE& b : noise) b = BYTE(rng());
        img.Write(int(byte) - 8, int(noise.size()), noise.data());
        MemoryImage before = img;

        CByteArray value;
        for (UINT i = 0; i < (bits + 7) / 8; ++i) value.Add(BYTE(rng()));
        WriteBits(&value, Pos(byte, bit), Bits(bits), &img);

        long long first = (long long)byte * 8 + bit;
        for (long long m = (long long)(byte - 8) * 8; m < (long long)(byte + span + 8) * 8; ++m) {
            bool now = MemBit(img, m);
            if (m >= first && m < first + bits) {
                long long k = m - first;
                ASSERT_EQ(bool((value[int(k / 8)] >> (k % 8)) & 1), now) << "round " << round;
            } else {
                ASSERT_EQ(MemBit(before, m), now) << "bit outside the field changed, round " << round;
            }
        }
        CByteArray back;
        ReadBits(&back, Pos(byte, bit), Bits(bits), &img);
        ASSERT_EQ(span, back.GetSize());
        for (UINT k = 0; k < UINT(span) * 8; ++k) {
            bool want = k < bits && ((value[int(k / 8)] >> (k % 8)) & 1);
            ASSERT_EQ(want, bool((back[int(k / 8)] >> (k % 8)) & 1)) << "round " << round << " bit " << k;
        }
    }
}

// What a field shows, written back, stores the same bits: reading returns what writing stored.
TEST(BitField, ShownTextWritesBackTheSameBits)
{
    std::mt19937 rng(7);
    const int types[] = {0, 1, 2, 4, 9};
    for (int round = 0; round < 3000; ++round) {
        int type = types[rng() % 5];
        UINT bits = 1 + rng() % 40;
        if (type == 0 || type == 9) bits = 1 + rng() % 32;
        if (type == 1 || type == 2) bits = 4 * (1 + rng() % 10);
        UINT byte = 0x1A + rng() % 8;
        UINT bit = rng() % 8;
        MemoryImage img;
        std::vector<BYTE> noise(24);
        for (BYTE& b : noise) b = BYTE(rng());
        img.Write(int(byte) - 4, 24, noise.data());
        if (type == 9) {
            // Stored 0xFFFFFFFF shows 0, which stores 0: the one value DecMinus cannot show.
            CByteArray v;
            ReadBits(&v, Pos(byte, bit), Bits(bits), &img);
            if (bits == 32 && v[0] == 0xFF && v[1] == 0xFF && v[2] == 0xFF && v[3] == 0xFF) continue;
        }
        CString shown;
        ASSERT_EQ(0, ReadField(type, shown, Pos(byte, bit), Bits(bits), &img));
        MemoryImage again = img;
        ASSERT_EQ(0, WriteField(type, shown, Pos(byte, bit), Bits(bits), &again)) << shown.c_str();
        ASSERT_EQ(ReadImage(img, int(byte) - 4, 24), ReadImage(again, int(byte) - 4, 24))
            << "type " << type << " bits " << bits << " offset " << bit << " text " << shown.c_str();
    }
}
}
