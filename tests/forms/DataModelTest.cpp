/*
 * Pins down how bit addresses are packed into an int, how data items log changes to their text,
 * and how the map owns its items. A BitAddress supplies the key under which CDataMap files a
 * DataItem, and the same number appears in the item's log lines. The log tests create a
 * DebugLogCapture before they touch an item, then compare all the captured lines at once.
 */
#include <gtest/gtest.h>
#include "forms/CDataMap.h"
#include "tests/common/DebugLogCapture.h"

TEST(BitAddress, SetRefusesOutOfRangeAndKeepsValue)
{
    BitAddress a;
    EXPECT_EQ(0, a.GetValue());
    ASSERT_TRUE(a.Set(FALSE, 10, 6));
    // The largest byte index is 0x0FFFFFFF and the largest bit 7. A refused Set changes nothing,
    // so byte 10, bit 6 remain.
    EXPECT_FALSE(a.Set(FALSE, 0x10000000, 0));
    EXPECT_FALSE(a.Set(FALSE, 5, 8));
    EXPECT_EQ(10u, a.ByteIndex());
    EXPECT_EQ(6u, a.BitOffset());
    ASSERT_TRUE(a.Set(TRUE, 0x0FFFFFFF, 7));
    // The byte index fills 28 bits, the bit offset 3 and the virtual mark the sign bit. With all
    // of them at their largest, every bit is set, which is -1.
    EXPECT_EQ(-1, a.GetValue());
    EXPECT_TRUE(a.IsVirtual());
}

TEST(BitAddress, AdvanceFindsTheFirstBitAfterAField)
{
    // Advance adds bytes * 8 + bits. In the last case 100 * 8 + 2 = 802, plus 8 + 12, is 822,
    // which is byte 102, bit 6; the virtual mark stays.
    struct { bool fileOnly; UINT byte, bit; int bytes; UINT bits; UINT byteAfter, bitAfter; } cases[] = {
        {false, 10, 6, 0, 5, 11, 3},
        {false, 0, 0, 2, 0, 2, 0},
        {false, 15, 7, 0, 1, 16, 0},
        {true, 100, 2, 1, 12, 102, 6},
    };
    for (auto& c : cases) {
        BitAddress a;
        a.Set(c.fileOnly, c.byte, c.bit);
        ASSERT_TRUE(a.Advance(c.bytes, c.bits));
        EXPECT_EQ(c.byteAfter, a.ByteIndex());
        EXPECT_EQ(c.bitAfter, a.BitOffset());
        EXPECT_EQ(c.fileOnly, bool(a.IsVirtual()));
    }
    BitAddress end;
    end.Set(FALSE, 0x0FFFFFFF, 7);
    // One bit more would carry into the sign bit and turn the address virtual, so Advance refuses
    // and leaves it unchanged.
    EXPECT_FALSE(end.Advance(0, 1));
    EXPECT_EQ(0x0FFFFFFFu, end.ByteIndex());

    BitAddress size;
    size.SetValue(12);
    EXPECT_EQ(1u, size.ByteIndex());
    EXPECT_EQ(4u, size.BitOffset());
}

TEST(DataItem, ShortTextsLiveInsideLongOnesWriteChangeLines)
{
    DebugLogCapture log;
    BitAddress at;
    at.Set(FALSE, 3, 1);
    DataItem item(at);
    item.SetText("abc");
    EXPECT_STREQ("abc", item.GetText());
    item.SetText("abcd");
    item.SetText("abcd");
    item.SetText("xy");
    EXPECT_STREQ("xy", item.GetText());
    item.SetText("q");
    // A line appears when the text being replaced has four characters or more, even if the new
    // text is equal. Replacing "abc" or "xy" writes nothing. The number is 3 * 8 + 1 = 25.
    EXPECT_EQ("Data[25]: abcd => abcd\nData[25]: abcd => xy\n", log.Lines());
}

TEST(DataItem, SecretValuesNeverReachTheLog)
{
    DebugLogCapture log;
    BitAddress at;
    at.Set(TRUE, 2, 0);
    // Types 7 and 8 silence the log by themselves, without SetSecret. The first text is long
    // enough that replacing it would otherwise write a line.
    for (BYTE type : {7, 8}) {
        DataItem key(at);
        key.type = type;
        key.SetText("secret1");
        key.SetText("secret2");
        EXPECT_STREQ("secret2", key.GetText());
    }
    DataItem box(at);
    box.SetSecret(true);
    box.SetText("password");
    box.SetText("another");
    DataItem plain(at);
    plain.SetText("public1");
    // The key is the sign bit plus 2 * 8: -2147483648 + 16 = -2147483632.
    plain.SetText("public2");
    // A file-only item shows its negative key.
    EXPECT_EQ("Data[-2147483632]: public1 => public2\n", log.Lines());
}

TEST(DataItem, CopyFromTakesEverythingButTheAddressSilently)
{
    DebugLogCapture log;
    BitAddress a1, a2;
    a1.Set(FALSE, 1, 0);
    a2.Set(FALSE, 2, 0);
    DataItem src(a1), dst(a2);
    src.SetText("long text");
    src.type = 5;
    src.flags = DataItem::kIndexFlag;
    src.GetSize().SetValue(80);
    dst.SetText("older text");
    dst.CopyFrom(src);
    EXPECT_STREQ("long text", dst.GetText());
    // dst keeps its own key, 2 * 8 = 16; src has 8.
    EXPECT_EQ(16, dst.GetAddress().GetValue());
    EXPECT_EQ(80, dst.GetSize().GetValue());
    EXPECT_EQ(5, dst.type);
    EXPECT_EQ(2, dst.flags);
    dst.SetChar('7');
    EXPECT_STREQ("7", dst.GetText());
    dst.SetChar(0);
    EXPECT_STREQ("", dst.GetText());
    EXPECT_EQ("", log.Lines());
}

TEST(CDataMap, RemovedItemsStayOwnedAndAbsent)
{
    CDataMap map;
    BitAddress a;
    a.Set(FALSE, 8, 0);
    DataItem* item = map.GetOrCreate(a);
    item->SetText("value");
    EXPECT_EQ(item, map.GetOrCreate(a));
    map.Remove(item);
    // Key 64 is byte 8 * 8 + 0.
    EXPECT_EQ(nullptr, map.Find(64));
    EXPECT_STREQ("", item->GetText()); // still alive, text cleared
    DataItem* fresh = map.GetOrCreate(a);
    // The removed item is still alive, so its memory cannot serve the new one and the pointers
    // must differ.
    EXPECT_NE(item, fresh);
    EXPECT_STREQ("", fresh->GetText());
    map.Clear();
    EXPECT_EQ(0, map.GetCount());
    EXPECT_STREQ("", item->GetText()); // Clear leaves removed items alone
}

TEST(CDataMap, RemoveWhileIteratingVisitsEveryEntryOnce)
{
    CDataMap map;
    for (int i = 0; i < 10; ++i) {
        BitAddress a;
        // Odd numbers become virtual addresses, so five of the ten items are removed below.
        a.Set(i % 2, UINT(i), 0);
        map.GetOrCreate(a)->SetText(std::to_string(i).c_str());
    }
    int visited = 0;
    for (auto& e : map.GetItems()) {
        // Remove empties an entry's pointer instead of erasing the entry, which keeps this loop's
        // iterator valid. Code that walks GetItems must therefore skip null items, and GetCount
        // leaves them out.
        if (!e.second) continue;
        ++visited;
        if (e.second->GetAddress().IsVirtual()) map.Remove(e.second);
    }
    EXPECT_EQ(10, visited);
    EXPECT_EQ(5, map.GetCount());
    for (auto& e : map.GetItems())
        if (e.second) {
            EXPECT_FALSE(e.second->GetAddress().IsVirtual());
        }
}

TEST(CDataMap, SetCopiesIntoTheItemAtTheSourceAddress)
{
    CDataMap map;
    BitAddress a;
    a.Set(FALSE, 4, 2);
    DataItem src(a);
    src.SetText("12345");
    src.type = 1;
    DataItem* got = map.Set(&src);
    EXPECT_NE(&src, got);
    EXPECT_STREQ("12345", got->GetText());
    EXPECT_EQ(got, map.Find(a.GetValue()));
}

TEST(DataItem, CopiesOfASecretValueStaySecret)
{
    DebugLogCapture log;
    BitAddress a;
    a.Set(FALSE, 5, 0);
    DataItem box(a), copy(a);
    box.SetSecret(true);
    box.SetText("password1");
    // The secret mark travels with the copy. Without it, replacing the nine characters of
    // "password1" would write both passwords to the log.
    copy.CopyFrom(box);
    copy.SetText("password2");
    EXPECT_EQ("", log.Lines());
}
