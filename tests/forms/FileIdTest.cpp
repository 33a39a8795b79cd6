/*
 * Covers file IDs in their text form and their eight-byte device form, and where the computer
 * letter comes from. An ID is a letter, six base-36 digits and a closing 0. When no letter is
 * given, the one stored in the profile is used; MakeFileId may ask for a missing one, while
 * FileIdFromBytes gives empty text instead. Tests that touch the stored letter begin with a
 * CleanProfile.
 */
#include <gtest/gtest.h>
#include <string>
#include "forms/FileId.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TestRegistry.h"

TEST(FileId, MadeFromTimeAndLetter)
{
    // 36 is "000010" in base 36, hence B, 000010, 0. Six digits hold at most 36^6 - 1 = 2176782335
    // (ZZZZZZ); 36^6 itself wraps to zeros.
    struct { UINT value; char letter; const char* id; } cases[] = {
        {0, 'A', "A0000000"},
        {36, 'b', "B0000100"},
        {36u * 36 * 36 * 36 * 36 * 36, 'C', "C0000000"},
        {2176782335u, 'x', "XZZZZZZ0"},
    };
    for (auto& c : cases) EXPECT_STREQ(c.id, MakeFileId(c.value, c.letter));
}

TEST(FileId, ParseAndValidate)
{
    UINT value = 0;
    char letter = 0;
    ASSERT_TRUE(ParseFileId("a1b2c3d0", &value, &letter));
    EXPECT_EQ('A', letter);
    EXPECT_EQ(UINT(strtoul("1B2C3D", nullptr, 36)), value);
    EXPECT_FALSE(ParseFileId("A1B2C3D", &value, &letter));
    EXPECT_FALSE(ParseFileId("A1B-C3D0", &value, &letter));
    EXPECT_TRUE(IsValidFileId("a1B2c3D0"));
    EXPECT_FALSE(IsValidFileId("A1B2C3D"));
    // This has the right length of eight, so it is the characters that get it refused: an ID
    // becomes a file name and must not carry a path.
    EXPECT_FALSE(IsValidFileId("..\\X1230"));
    // The literal is split so that the 0 is not read as part of the hex escape.
    EXPECT_FALSE(IsValidFileId("A1B2C3\xE5" "0"));
}

TEST(FileId, DeviceFormBothWays)
{
    CString bytes = FileIdToBytes("B0000100");
    ASSERT_EQ(8, bytes.GetLength());
    // The value comes first, high byte first (36 = 0x24), then the letter and three filler bytes.
    // The zero bytes would end a C string, hence GetLength and memcmp.
    const BYTE expected[8] = {0x00, 0x00, 0x00, 0x24, 'B', 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, memcmp(expected, bytes.c_str(), 8));
    EXPECT_STREQ("B0000100", FileIdFromBytes(reinterpret_cast<const BYTE*>(bytes.c_str())));
    EXPECT_STREQ("", FileIdToBytes("B00001"));
    EXPECT_STREQ("", FileIdToBytes("B00-0100"));

    // Every ID written reads back, whatever bytes its value has.
    for (UINT v : {0u, 0xFFu, 0xFF00u, 0xFFFFFFu, 2176782335u}) {
        CString id = MakeFileId(v, 'K');
        CString dev = FileIdToBytes(id);
        EXPECT_STREQ(id, FileIdFromBytes(reinterpret_cast<const BYTE*>(dev.c_str()))) << v;
    }
}

TEST(FileId, BytesThatHoldNoIdGiveNothing)
{
    // The last row holds 4294967295, more than the 2176782335 that six digits can show.
    const BYTE cases[][8] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // blank memory
        {0, 0, 0, 1, '-', 0xFF, 0xFF, 0xFF},              // no letter
        {0, 0, 0, 1, 'A', 0x00, 0xFF, 0xFF},              // filler spoilt
        {0xFF, 0xFF, 0xFF, 0xFF, 'A', 0xFF, 0xFF, 0xFF},  // beyond six digits
    };
    for (auto& b : cases) EXPECT_STREQ("", FileIdFromBytes(b));
}

TEST(FileId, WorkerSideNeverAsksForTheComputerLetter)
{
    CleanProfile clean;
    // A zero letter byte means "use the stored letter", unlike the '-' above, which is refused
    // outright.
    const BYTE noLetter[8] = {0, 0, 0, 36, 0, 0xFF, 0xFF, 0xFF};
    // No box may appear here: the failing handler of the run would catch it.
    EXPECT_STREQ("", FileIdFromBytes(noLetter));
    Profile::WriteString("", Names::ComputerID, "Q");
    EXPECT_STREQ("Q0000100", FileIdFromBytes(noLetter));
}

static int gPrompts = 0;

TEST(FileId, MissingLetterAsksOnceThenFallsBackToZ)
{
    CleanProfile clean;
    gPrompts = 0;
    SetComputerIdPrompt([] { ++gPrompts; });
    {
        MessageBoxScript boxes;
        boxes.Expect(52);
        // The prompt stores nothing, so Z is used for this ID but not saved: the next block is
        // asked again.
        EXPECT_STREQ("Z0000100", MakeFileId(36, 0));
        EXPECT_EQ(1, gPrompts);
    }
    SetComputerIdPrompt([] { Profile::WriteString("", Names::ComputerID, "M"); });
    {
        MessageBoxScript boxes;
        boxes.Expect(52);
        EXPECT_STREQ("M0000100", MakeFileId(36, 0));
    }
    EXPECT_STREQ("M0000100", MakeFileId(36, 0)); // stored now: no question
    SetComputerIdPrompt(nullptr);
    EXPECT_EQ('M', NewFileId()[0]);
}

// A stored value that is no letter A to Z would begin a file name with it: it counts as none.
TEST(FileId, AStoredValueThatIsNoLetterIsAskedForAsAMissingOne)
{
    CleanProfile clean;
    SetComputerIdPrompt([] { Profile::WriteString("", Names::ComputerID, "K"); });
    for (const char* stored : {"\\", "*", ".", "\xFF", " ", "7"}) {
        SCOPED_TRACE(stored);
        // Overwrites the K that the prompt stored in the round before; otherwise no box would
        // appear.
        Profile::WriteString("", Names::ComputerID, stored);
        MessageBoxScript boxes;
        boxes.Expect(52);
        EXPECT_STREQ("K0000100", MakeFileId(36, 0));
        EXPECT_TRUE(boxes.Done());
    }
    // A small letter is accepted without a question and made a capital.
    Profile::WriteString("", Names::ComputerID, "b");
    EXPECT_STREQ("B0000100", MakeFileId(36, 0));
    SetComputerIdPrompt(nullptr);
}
