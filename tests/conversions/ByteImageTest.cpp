// The flat image a converter script runs on: blank at first, grown by doubling, never touched
// outside 0 to 1048575.
#include <gtest/gtest.h>
#include <vector>
#include "forms/ByteImage.h"

// Holds At, Write, Read and Grow to one limit of 1048576 bytes. Each test works on a fresh image
// of 65536 bytes, and GetSize shows whether a call made it grow.
TEST(ByteImage, StartsBlankAt64K)
{
    ByteImage img;
    EXPECT_EQ(65536, img.GetSize());
    EXPECT_EQ(0xFF, img.At(0));
    EXPECT_EQ(0xFF, img.At(65535));
    // Asked again because At can grow the image: reading address 65535, the last one held, must
    // not.
    EXPECT_EQ(65536, img.GetSize());
}

TEST(ByteImage, AtGrowsByDoubling)
{
    ByteImage img;
    // 70000 lies past 65536, and one doubling to 131072 is enough to hold it.
    img.At(70000) = 7;
    EXPECT_EQ(131072, img.GetSize());
    EXPECT_EQ(7, img.At(70000));
    EXPECT_EQ(0xFF, img.At(69999));
    img.At(1048575) = 1;
    EXPECT_EQ(1048576, img.GetSize());
}

TEST(ByteImage, OutsideTheRangeAtIsAScratchByte)
{
    ByteImage img;
    for (int address : {-1, 1048576, 0x7FFFFFFF, int(0x80000000)}) {
        img.At(address) = 0x12;
        // A second At must give 0xFF again, so what was stored through the first is not kept.
        EXPECT_EQ(0xFF, img.At(address)) << address;
    }
    EXPECT_EQ(65536, img.GetSize());
}

TEST(ByteImage, WriteOutsideTheRangeWritesNothing)
{
    ByteImage img;
    BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(img.Write(1048576 - 6, 8, eight)); // ends 2 bytes past the last address
    EXPECT_EQ(65536, img.GetSize());
    EXPECT_FALSE(img.Write(-1, 2, eight));
    EXPECT_FALSE(img.Write(0x7FFFFFFC, 8, eight)); // no wrap-round of address + length
    EXPECT_FALSE(img.Write(0, -1, eight));
    EXPECT_TRUE(img.Write(1048576 - 8, 8, eight));
    EXPECT_EQ(1048576, img.GetSize());
    BYTE back[8];
    img.Read(1048576 - 8, 8, back);
    EXPECT_EQ(0, memcmp(eight, back, 8));
}

TEST(ByteImage, ReadOutsideTheRangeGivesBlanks)
{
    ByteImage img;
    BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Ends exactly at 1048576 and so succeeds; the 8-byte read from the same address then runs 2
    // bytes over.
    ASSERT_TRUE(img.Write(1048576 - 6, 6, eight));
    BYTE back[8];
    img.Read(1048576 - 6, 8, back); // the 6 bytes inside the range are blank as well
    for (BYTE b : back) EXPECT_EQ(0xFF, b);
    img.Read(-4, 8, back);
    for (BYTE b : back) EXPECT_EQ(0xFF, b);
}

TEST(ByteImage, GrowRefusesBeyondOneMegabyte)
{
    ByteImage img;
    EXPECT_FALSE(img.Grow(1048577));
    EXPECT_EQ(65536, img.GetSize());
    EXPECT_TRUE(img.Grow(65537));
    EXPECT_EQ(131072, img.GetSize());
    EXPECT_TRUE(img.Grow(1048576));
    EXPECT_EQ(1048576, img.GetSize());
}
