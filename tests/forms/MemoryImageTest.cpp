/*
 * Tests a sparse memory made of 16-byte blocks, in which bytes never written read as 0xFF. Writes
 * create the blocks they touch, and reads go across block borders. GetBlocks hands out copies that
 * the caller must delete. A range that does not fit the address space is refused as a whole, with
 * nothing stored.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <vector>
#include "forms/MemoryImage.h"
#include "forms/MemoryBlock.h"

static std::vector<BYTE> ReadBytes(const MemoryImage& img, int address, int n)
{
    // Starts at zero so that an 0xFF in the result must come from Read.
    std::vector<BYTE> out(size_t(n), 0);
    img.Read(address, n, out.data());
    return out;
}

TEST(MemoryImage, UnwrittenBytesReadFF)
{
    MemoryImage img;
    EXPECT_EQ(std::vector<BYTE>(40, 0xFF), ReadBytes(img, 7, 40));
    BYTE one = 0x12;
    img.Write(31, 1, &one);
    std::vector<BYTE> block = ReadBytes(img, 16, 16);
    EXPECT_EQ(std::vector<BYTE>(15, 0xFF), std::vector<BYTE>(block.begin(), block.begin() + 15));
    EXPECT_EQ(0x12, block[15]);
    // Only the write made a block; reading the blank range 7 to 46 created none.
    EXPECT_EQ(1, img.GetBlockCount());
}

TEST(MemoryImage, RangesCrossBlockBoundaries)
{
    MemoryImage img;
    std::vector<BYTE> data(50);
    for (size_t i = 0; i < data.size(); ++i) data[i] = BYTE(i + 1);
    // Covers addresses 30 to 79. Two bytes land in block 16, so block 32 starts with the third
    // byte, 3.
    img.Write(30, 50, data.data());
    EXPECT_EQ(data, ReadBytes(img, 30, 50));
    EXPECT_EQ(0xFF, ReadBytes(img, 29, 1)[0]);
    EXPECT_EQ(0xFF, ReadBytes(img, 80, 1)[0]);
    BYTE b[16];
    img.GetBlock(32, b);
    EXPECT_EQ(3, b[0]);
    EXPECT_EQ(4, img.GetBlockCount()); // blocks 16, 32, 48, 64
}

TEST(MemoryImage, BlocksComeOutAsOwnedCopies)
{
    MemoryImage img;
    CPtrList list;
    img.GetBlocks(&list);
    EXPECT_TRUE(list.IsEmpty());
    BYTE blank[16];
    memset(blank, 0xFF, 16);
    img.SetBlock(0x100, blank); // a blank block still exists
    BYTE four[4] = {1, 2, 3, 4};
    img.Write(0x20, 4, four);
    img.GetBlocks(&list);
    ASSERT_EQ(2, list.GetCount());
    int seen = 0;
    // The blocks may come in any order, so each sets its own bit in seen: 1 | 2 = 3.
    while (!list.IsEmpty()) {
        auto* b = static_cast<MemoryBlock*>(list.RemoveHead());
        if (b->address == 0x100) { EXPECT_EQ(0xFF, b->data[0]); seen |= 1; }
        if (b->address == 0x20) { EXPECT_EQ(4, b->data[3]); seen |= 2; }
        delete b;
    }
    EXPECT_EQ(3, seen);
    img.Clear();
    EXPECT_EQ(0xFF, ReadBytes(img, 0x20, 1)[0]);
}

TEST(MemoryImage, RangesOutsideTheAddressesAreRefusedWhole)
{
    MemoryImage img;
    const BYTE around[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    img.SetBlock(0, around);
    img.SetBlock(0x7FFFFFF0, around);
    // Start plus length must not pass INT_MAX: 0x7FFFFFFC + 8 does not fit an int. Some lengths
    // exceed the eight source bytes, so the refusal must come before the source is read.
    const struct {
        int address, length;
    } refused[] = {
        {-1, 2}, {-4, 8}, {-16, 16}, {INT_MIN, 16}, {0x7FFFFFFC, 8}, {INT_MAX, 1}, {0, -1},
    };
    BYTE eight[8] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
    for (const auto& r : refused) {
        EXPECT_FALSE(img.Write(r.address, r.length, eight)) << r.address << " " << r.length;
        if (r.length > 0) {
            // Reading is refused whole too: {-1, 2} covers address 0, which holds 1, yet both
            // bytes read 0xFF.
            EXPECT_EQ(std::vector<BYTE>(size_t(r.length), 0xFF), ReadBytes(img, r.address, r.length))
                << r.address << " " << r.length;
        }
    }
    EXPECT_EQ(2, img.GetBlockCount());
    BYTE back[16];
    img.GetBlock(0, back);
    EXPECT_EQ(0, memcmp(around, back, 16));
    img.GetBlock(0x7FFFFFF0, back);
    EXPECT_EQ(0, memcmp(around, back, 16));

    // The last bytes below the largest int are still memory.
    EXPECT_TRUE(img.Write(INT_MAX - 8, 8, eight));
    EXPECT_EQ(std::vector<BYTE>(eight, eight + 8), ReadBytes(img, INT_MAX - 8, 8));
    EXPECT_TRUE(img.Write(5, 0, eight));
}
