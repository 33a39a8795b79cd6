/*
 * Checks the small formatters that each turn a part of a record, or an argument text, into a piece
 * of log text. They take the record's bytes and an argument naming the position, and give "[ingen
 * text]" when the bytes asked for lie past the record. The date and colour functions also write
 * through pointers, and on bad input they must leave the caller's values alone. The tests
 * therefore preset those values and look for them afterwards.
 */
#include <gtest/gtest.h>
#include "eventlog/LogFormat.h"
#include "files/UserNameTable.h"
#include "tests/eventlog/LogTestSupport.h"

TEST(LogFormat, ParseDecimalAndHexDigits)
{
    // Anything but plain digits makes the whole text 0, so "7a" is not read as 7. A number too
    // large stops at INT_MAX instead of wrapping round to a small, valid-looking position.
    struct { const char* text; int value; } numbers[] = {
        {"7", 7}, {"15", 15}, {"", 0}, {" 7", 0}, {"+7", 0}, {"-1", 0}, {"7a", 0}, {"007", 7},
        {"99999999999999999999", INT_MAX},
    };
    for (auto& c : numbers) EXPECT_EQ(c.value, ParseDecimal(c.text)) << c.text;
    EXPECT_EQ(0xAF, HexPairToByte("aF"));
    // A bad digit counts 0 while the other is kept. Log lines are read by a different rule, where
    // such characters have values of their own.
    EXPECT_EQ(0x0F, HexPairToByte("xF"));
    EXPECT_EQ(0, HexDigitValue('g'));
}

TEST(LogFormat, TextTurnsLineFeedsIntoCrLf)
{
    EXPECT_STREQ("Larm\r\nbrand\r\n", LogFormatText("Larm\nbrand\n"));
    // A CR is added before a line feed; one that stands alone stays as it is.
    EXPECT_STREQ("a\rb", LogFormatText("a\rb"));
}

TEST(LogFormat, Dates)
{
    // The invalid rows each break a single limit, and the text then shows the raw numbers without
    // padding or the added 2000. Their key of 0 is the value set before the call.
    struct {
        std::initializer_list<std::pair<int, int>> bytes; // second, minute, hour, day, month, year at 1..6
        const char* text;
        UINT key;
    } cases[] = {
        {{{1, 9}, {2, 5}, {3, 8}, {4, 12}, {5, 1}, {6, 4}}, "M\xE5ndag, 12 januari 2004, 08:05.09", 20040112},
        {{{1, 59}, {2, 59}, {3, 23}, {4, 31}, {5, 12}, {6, 255}}, "M\xE5ndag, 31 december 2255, 23:59.59", 22551231},
        {{{1, 0}, {2, 0}, {3, 0}, {4, 29}, {5, 2}, {6, 0}}, "Tisdag, 29 februari 2000, 00:00.00", 20000229},
        // 31 April rolls over to 1 May for the weekday; day and month stay the record's.
        {{{1, 0}, {2, 30}, {3, 12}, {4, 31}, {5, 4}, {6, 4}}, "L\xF6rdag, 31 april 2004, 12:30.00", 20040431},
        {{{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 0}, {6, 4}}, "Ogiltigt datum: 4-0-1 0:0.0", 0},
        {{{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 13}, {6, 4}}, "Ogiltigt datum: 4-13-1 0:0.0", 0},
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 4}}, "Ogiltigt datum: 4-1-0 0:0.0", 0},
        {{{1, 0}, {2, 0}, {3, 0}, {4, 32}, {5, 1}, {6, 4}}, "Ogiltigt datum: 4-1-32 0:0.0", 0},
        {{{1, 0}, {2, 0}, {3, 24}, {4, 1}, {5, 1}, {6, 4}}, "Ogiltigt datum: 4-1-1 24:0.0", 0},
        {{{1, 0}, {2, 60}, {3, 0}, {4, 1}, {5, 1}, {6, 4}}, "Ogiltigt datum: 4-1-1 0:60.0", 0},
        {{{1, 60}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 4}}, "Ogiltigt datum: 4-1-1 0:0.60", 0},
    };
    for (auto& c : cases) {
        Record r = RecWith(0x10, c.bytes);
        UINT key = 0;
        EXPECT_STREQ(c.text, LogFormatDate(r.data(), "1", &key));
        EXPECT_EQ(c.key, key) << c.text;
    }
    // An invalid date leaves an earlier key alone.
    UINT key = 7;
    // Second 60 makes the date invalid, so the key must still be 7 after the call.
    Record r = RecWith(0x10, {{1, 60}});
    LogFormatDate(r.data(), "1", &key);
    EXPECT_EQ(7u, key);
}

TEST(LogFormat, ByteAndBitList)
{
    Record r = RecWith(0x10, {{2, 0xFE}, {3, 0x7F}, {4, 0xF5}, {5, 0xFF}, {15, 0x00}});
    // The argument is position and byte count, with 1 when the count is left out, and clear bits
    // are listed. For "2:2", 0xFE gives 1 and 0x7F gives 8 + 8 = 16. For "x:2" the bytes are 0x10
    // and 0xFF, and bit 4 of the first is set, so 5 is missing.
    struct { const char* argument; const char* text; } bits[] = {
        {"2:2", "1 16"}, {"4", "2 4"}, {"5", ""}, {"2:", ""}, {"2:0", ""},
        {"15", "1 2 3 4 5 6 7 8"},
        {"15:2", "[ingen text]"}, {"16", "[ingen text]"}, {"0:99999999999", "[ingen text]"},
        {"x:2", "1 2 3 4 6 7 8"}, // a position that is no number reads as 0
    };
    for (auto& c : bits) EXPECT_STREQ(c.text, LogFormatBitList(r.data(), c.argument)) << c.argument;
    EXPECT_STREQ("254", LogFormatByte(r.data(), "2"));
    EXPECT_STREQ("16", LogFormatByte(r.data(), "0"));
    EXPECT_STREQ("0", LogFormatByte(r.data(), "15"));
    EXPECT_STREQ("[ingen text]", LogFormatByte(r.data(), "16"));
}

TEST(LogFormat, UserNames)
{
    // An entry without a name shows the number instead, as does byte 255, which blank memory
    // holds.
    UserNameTable[0] = "Anna";
    UserNameTable[3] = "";
    UserNameTable[254] = "Sista";
    struct { int byte; const char* text; } cases[] = {
        {0, "Anna"}, {3, "3"}, {254, "Sista"}, {255, "255"},
    };
    for (auto& c : cases) {
        Record r = RecWith(0x10, {{7, c.byte}});
        EXPECT_STREQ(c.text, LogFormatUserName(r.data(), "7")) << c.byte;
    }
    Record r = RecWith(0x10, {});
    EXPECT_STREQ("[ingen text]", LogFormatUserName(r.data(), "16"));
    // Cleared because the table is shared with the other tests in the program.
    UserNameTable[0] = UserNameTable[254] = "";
}

TEST(LogFormat, Colours)
{
    // Each colour is written as red, green and blue pairs, and the colon decides whether the text
    // is used at all. After it, digits are taken from the left: "ABCDE" reads as AB, CD, E0.
    struct { const char* text; COLORREF fore, back; } cases[] = {
        {"FF0000:FFFF00", RGB(255, 0, 0), RGB(255, 255, 0)},
        {"ff0000:00ff00", RGB(255, 0, 0), RGB(0, 255, 0)},
        {"FF0000FFFF00", 1, 2},   // without the colon nothing changes
        {"FF00", 1, 2},
        {"", 1, 2},
        {"123456:", RGB(0x12, 0x34, 0x56), RGB(0, 0, 0)},   // missing digits count as 0
        {"123456:AB", RGB(0x12, 0x34, 0x56), RGB(0xAB, 0, 0)},
        {"123456:ABCDE", RGB(0x12, 0x34, 0x56), RGB(0xAB, 0xCD, 0xE0)},
        {"zz0000:000000", RGB(0, 0, 0), RGB(0, 0, 0)},
    };
    for (auto& c : cases) {
        // 1 and 2 differ from every parsed colour in the table, so they show that a text without a
        // colon changed nothing.
        COLORREF fore = 1, back = 2;
        ParseLogColours(c.text, &fore, &back);
        EXPECT_EQ(c.fore, fore) << c.text;
        EXPECT_EQ(c.back, back) << c.text;
    }
}
