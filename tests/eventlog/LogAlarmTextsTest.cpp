/*
 * Checks the texts built from alarm records, with names looked up in a memory image of the
 * installation. SmallImage writes a few names at computed addresses, RecWith builds a 16-byte
 * record, and the formatters turn record, item text and image into Swedish lines. A null image
 * leaves the numbers but drops the names, and a name that was not written shows as "[ingen text]".
 * The same text stands for a position whose bytes would run past the record.
 */
#include <gtest/gtest.h>
#include "eventlog/LogTexts.h"
#include "tests/eventlog/LogTestSupport.h"

namespace {
// A small installation: two areas, section inputs on two banks, code inputs.
MemoryImage SmallImage()
{
    MemoryImage image;
    WriteName(image, kAreaNameBase + 0 * 16, "Kontor");
    // The literal is split because the "d" would otherwise be read as another hex digit of \x86.
    // The stored bytes 0x94 and 0x86 must come out as 0xF6 and 0xE5 in the formatted text.
    WriteName(image, kAreaNameBase + 9 * 16, "F\x94rr\x86" "d", 0xFF);   // area 10, padded with 0xFF
    // A section name's address steps by 4096 per line, 256 per unit and 16 per input. The second
    // bank lies 128 further on, because the eight names of one bank fill 8 * 16 bytes.
    WriteName(image, kSectionNameBase + 0 * 4096 + 3 * 256 + 4 * 16, "D\x94rr \x94st");   // line 0, unit 3, input 4
    WriteName(image, kSectionNameBase + 1 * 4096 + 2 * 256 + 0 * 16 + 128, "Lager");      // bank 1
    WriteName(image, kSectionNameBase + 1 * 4096 + 2 * 256 + 0 * 16, "Hall");
    WriteName(image, kCodeNameBase + 1 * 2048 + 2 * 128 + 0 * 16, "Kassa");
    WriteName(image, kCodeNameBase + 1 * 2048 + 2 * 128 + 7 * 16, "Hot");
    return image;
}
}

TEST(LogAlarmTexts, Areas)
{
    MemoryImage image = SmallImage();
    // A clear bit marks an area. 0xFD at position 2 has bit 1 clear, which is area 8 + 1 + 1 = 10,
    // and 0x7F at position 8 has bit 7 clear, which is area 56 + 7 + 1 = 64.
    Record r = RecWith(0x10, {{1, 0xFE}, {2, 0xFD}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}, {8, 0x7F}});
    EXPECT_STREQ("Omr\xE5" "de: 1: Kontor 10: F\xF6rr\xE5" "d 64: [ingen text]", LogFormatAreas(r.data(), "1", &image));
    EXPECT_STREQ("Omr\xE5" "de: 1:  10:  64:", LogFormatAreas(r.data(), "1", nullptr));
    Record none = RecWith(0x10, {});
    EXPECT_STREQ("Omr\xE5" "de:", LogFormatAreas(none.data(), "1", &image));
    // Eight bytes are needed, and from position 9 the last would be at 16, one past the record.
    EXPECT_STREQ("[ingen text]", LogFormatAreas(none.data(), "9", &image));
}

TEST(LogAlarmTexts, SectionAndTamperAlarms)
{
    MemoryImage image = SmallImage();
    struct { int a, mask; const char* withNames; const char* without; } sections[] = {
        {0x06, 0x10, "Sektion 1045: D\xF6rr \xF6st", "Sektion 1045:"},
        {0x25, 0x01, "Sektion 6031: Lager", "Sektion 6031:"},          // bank 1: line + 5
        {0x10, 0x01, "Sektion 1091: [ingen text]", "Sektion 1091:"},   // unit value 8 shows 09
        {0x12, 0x01, "Sektion 1101: [ingen text]", "Sektion 1101:"},   // unit value 9 shows 10
        {0x92, 0x81, "Sabotage S2031: Hall\r\nSabotage S2038: [ingen text]", "Sabotage S2031: \r\nSabotage S2038:"},
        {0x06, 0x00, "", ""},
    };
    for (auto& c : sections) {
        Record r = RecWith(0x10, {{3, c.a}, {4, c.mask}});
        EXPECT_STREQ(c.withNames, LogFormatSectionAlarms(r.data(), "3", &image)) << c.withNames;
        EXPECT_STREQ(c.without, LogFormatSectionAlarms(r.data(), "3", nullptr)) << c.without;
    }
    Record t = RecWith(0x10, {{3, 0x12}, {4, 0x03}});
    EXPECT_STREQ("Sabotage S2031:Hall\r\nSabotage S2032:[ingen text]", LogFormatTamperAlarms(t.data(), "3", &image));
    EXPECT_STREQ("Sabotage S2031:\r\nSabotage S2032:", LogFormatTamperAlarms(t.data(), "3", nullptr));
    EXPECT_STREQ("[ingen text]", LogFormatSectionAlarms(t.data(), "15", &image));
    EXPECT_STREQ("[ingen text]", LogFormatTamperAlarms(t.data(), "15", &image));
}

TEST(LogAlarmTexts, CodeAlarmsAndTamperCodes)
{
    MemoryImage image = SmallImage();
    Record r = RecWith(0x10, {{3, 0x12}, {4, 0x81}});
    EXPECT_STREQ("Sektion 2231:Kassa\r\nHotkod2238:Hot", LogFormatCodeAlarms(r.data(), "3", &image));
    EXPECT_STREQ("Sabotage S2231:Kassa\r\nSabotage S2238:Hot", LogFormatTamperCodes(r.data(), "3", &image));
    Record tamper = RecWith(0x10, {{3, 0x92}, {4, 0x81}});
    // Bit 7 of the first byte changes "Sektion" to "Sabotage"; the hot code keeps its word.
    EXPECT_STREQ("Sabotage S2231:\r\nHotkod2238:", LogFormatCodeAlarms(tamper.data(), "3", nullptr));
    Record last = RecWith(0x10, {{3, 0x3F}, {4, 0x02}});
    EXPECT_STREQ("Sektion 4362:", LogFormatCodeAlarms(last.data(), "3", nullptr));
    EXPECT_STREQ("[ingen text]", LogFormatCodeAlarms(r.data(), "15", &image));
    EXPECT_STREQ("[ingen text]", LogFormatTamperCodes(r.data(), "15", &image));
}

TEST(LogAlarmTexts, GetTextReadsTheImage)
{
    MemoryImage image;
    WriteName(image, 77824 + 2 * 16, "Entr\x82" "d\x94rr 12345");   // 0x82 is no Swedish letter: kept
    Record r = RecWith(0x10, {{3, 2}});
    // The item gives position, base, size and count, and the name is read at base + byte * size:
    // 77824 + 2 * 16. An item with too few parts is echoed as a call. The row with 2147483647
    // twice adds up to 6442450941, more than 32 bits hold, and must not wrap back into the image.
    struct { const char* item; const char* text; } cases[] = {
        {"3 77824 16 8", "Entr\x82" "d\xF6r"},        // at most the 8 bytes read
        {"3 77824 16 255", "Entr\x82" "d\xF6rr 12345"},
        {"3,77824,16,16", "Entr\x82" "d\xF6rr 12345"},
        {"3 77824 16 0", "[ingen text]"},
        {"3 77824 16", "logGetText(3 77824 16)"},
        {"x", "logGetText(x)"},
        {"3 77824 0 4", "[ingen text]"},               // base only: never written
        {"16 77824 16 8", "[ingen text]"},             // position past the record
        {"3 268435440 16 16", "[ingen text]"},         // beyond the image
        {"3 2147483647 2147483647 16", "[ingen text]"},
        {"3 268435424 0 16", "[ingen text]"},          // the last name of the image, blank
    };
    for (auto& c : cases) EXPECT_STREQ(c.text, LogGetText(r.data(), c.item, &image)) << c.item;
    EXPECT_STREQ("[ingen text]", LogGetText(r.data(), "3 77824 16 8", nullptr));
}

TEST(LogAlarmTexts, IfPosition)
{
    Record r = RecWith(0x10, {{5, 1}});
    // The text is given when the byte at the position equals the number, otherwise the result is
    // empty. Position 0 is the record code, so 0x10 matches 16 in the last row, while 256 is more
    // than a byte can hold.
    struct { const char* item; const char* text; } cases[] = {
        {"5 1 D\xF6rr \xF6ppen", "D\xF6rr \xF6ppen"},
        {"5 2 D\xF6rr \xF6ppen", ""},
        {"5:1:\nText", "Text"},
        {"5", "logIfPosition(5)"},
        {"5 x", "logIfPosition(5 x)"},
        {"5 256 Aldrig", ""},
        {"16 1 Text", "[ingen text]"},
        {"0 16 Kod", "Kod"},
    };
    for (auto& c : cases) EXPECT_STREQ(c.text, LogIfPosition(r.data(), c.item, nullptr)) << c.item;
}
