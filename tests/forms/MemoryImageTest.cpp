#include <gtest/gtest.h>
#include <vector>
#include "forms/MemoryImage.h"
#include "forms/MemoryBlock.h"

static std::vector<BYTE> ReadBytes(const MemoryImage& img, int address, int n)
{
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
    EXPECT_EQ(1, img.GetBlockCount());
}

TEST(MemoryImage, RangesCrossBlockBoundaries)
{
    MemoryImage img;
    std::vector<BYTE> data(50);
    for (size_t i = 0; i < data.size(); ++i) data[i] = BYTE(i + 1);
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
