/*
 * Checks how a whole log record becomes an entry of lines, a date key and two colours. Defs ties a
 * list of items, each a kind and its argument, to a record code, and Decode runs them in order and
 * joins their texts before cutting them into lines. A record code without a definition falls back
 * on a built-in text or on its number in hex. Joined puts "|" between the lines so that one string
 * comparison covers both text and breaks. Tests that fill the global UserNameTable clear their
 * entries again, since other cases expect a number where no name is set.
 */
#include <gtest/gtest.h>
#include "eventlog/LogDecode.h"
#include "eventlog/LogTexts.h"
#include "files/UserNameTable.h"
#include "tests/eventlog/LogTestSupport.h"

namespace {
const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
// 12 January 2004, 08:05.09 at positions 1 to 6.
const std::initializer_list<std::pair<int, int>> kDate = {{1, 9}, {2, 5}, {3, 8}, {4, 12}, {5, 1}, {6, 4}};
const char* const kDateText = "M\xE5ndag, 12 januari 2004, 08:05.09";

Record Dated(BYTE code, std::initializer_list<std::pair<int, int>> more = {})
{
    Record r = RecWith(code, kDate);
    // The extra bytes are written after the date, so a pair for positions 1 to 6 replaces a part
    // of it.
    for (auto& b : more) r[size_t(b.first)] = BYTE(b.second);
    return r;
}
}

TEST(LogDecode, TitleAndDateLines)
{
    auto withBreak = Decode(Dated(0x40), Defs(0x40, {{22, "Larm\n"}, {23, "1"}}));
    EXPECT_EQ("Larm|" + std::string(kDateText), Joined(*withBreak));
    // The key is year * 10000 + month * 100 + day, with the year byte counted from 2000, so keys
    // sort by date.
    EXPECT_EQ(20040112u, withBreak->dateKey);
    EXPECT_EQ(kBlack, withBreak->textColour);
    EXPECT_EQ(kWhite, withBreak->backgroundColour);

    // Items are joined without a separator: the line break comes from the "\n" in the title, and
    // without it the date goes on in the same line.
    auto withoutBreak = Decode(Dated(0x40), Defs(0x40, {{22, "Larm "}, {23, "1"}}));
    EXPECT_EQ("Larm " + std::string(kDateText), Joined(*withoutBreak));
}

TEST(LogDecode, EveryItemKind)
{
    UserNameTable[3] = "Anna";
    MemoryImage image;
    WriteName(image, kAreaNameBase, "Kontor");
    WriteName(image, 77824 + 2 * 16, "Entr\x82");
    Record r = Dated(0x40, {{7, 3}, {8, 0x43}, {9, 0x10}, {10, 0xFE}, {11, 0x03}, {12, 0x00}, {13, 2}});
    struct { int kind; const char* item; const char* text; } cases[] = {
        {22, "Rad 1\nRad 2", "Rad 1|Rad 2"},
        {23, "1", kDateText},
        {24, "7", "3"},
        {25, "10", "1"},
        {26, "8", "Linje2 MP  4"},
        {27, "8", "Linje 3, UC 2, T 5 "},
        {28, "10", "Linje32, UC 13: SABOTAGE SP\xC4NNING "},
        {29, "1", ""},
        {30, "7", "Anna"},
        {31, "1", ""},
        {32, "FF0000:FFFF00", ""},
        {33, "13 77824 16 16", "Entr\x82"},
        {35, "", "logLarm200()"},
        {36, "7 3 Tre", "Tre"},
        {37, "8", "Sektion 7025: [ingen text]"},
        {38, "8", "Batterifel l\xE5ng UnderCentral Linje1 UC4 T1445"},
        {39, "8", "Sektion 1245:[ingen text]"},
        {40, "8", "Sabotage S1045:[ingen text]"},
        {41, "8", "Sabotage S1245:[ingen text]"},
        {42, "8", ""},
        {0, "8", ""},
        {-1, "8", ""},
    };
    for (auto& c : cases) {
        auto e = Decode(r, Defs(0x40, {{c.kind, c.item}}), &image);
        EXPECT_EQ(c.text, Joined(*e)) << "kind " << c.kind;
        // Of the kinds in the table, just the date item sets the key.
        EXPECT_EQ(c.kind == 23 ? 20040112u : 0u, e->dateKey) << "kind " << c.kind;
    }
    // The area list needs eight bytes from its position, and in r these hold the date and other
    // values, so it gets a record of its own.
    auto areas = Decode(RecWith(0x40, {{1, 0xFE}}), Defs(0x40, {{34, "1"}}), &image);
    EXPECT_EQ("Omr\xE5" "de: 1: Kontor", Joined(*areas));
    // The table is global and outlives the test.
    UserNameTable[3] = "";
}

TEST(LogDecode, Colours)
{
    auto coloured = Decode(Dated(0x40), Defs(0x40, {{32, "FF0000:FFFF00"}}));
    // A colour item adds no text, yet the entry still has one empty line.
    EXPECT_EQ(1u, coloured->lines.size());
    EXPECT_EQ("", Joined(*coloured));
    EXPECT_EQ(RGB(255, 0, 0), coloured->textColour);
    EXPECT_EQ(RGB(255, 255, 0), coloured->backgroundColour);

    // Colours belong to the whole entry, not to the text that follows them: the last item wins,
    // also over the "X" written before it.
    auto later = Decode(Dated(0x40), Defs(0x40, {{32, "FF0000:FFFF00"}, {22, "X"}, {32, "0000FF:000000"}}));
    EXPECT_EQ(RGB(0, 0, 255), later->textColour);
    EXPECT_EQ(RGB(0, 0, 0), later->backgroundColour);

    auto noColon = Decode(Dated(0x40), Defs(0x40, {{32, "FF0000FFFF00"}}));
    EXPECT_EQ(kBlack, noColon->textColour);
    EXPECT_EQ(kWhite, noColon->backgroundColour);
}

TEST(LogDecode, LastValidDateSetsTheKey)
{
    Record r = Dated(0x40, {{9, 60}, {10, 0}, {11, 0}, {12, 1}, {13, 2}, {14, 9}});   // 1 Feb 2009, invalid second
    // With second 0 the date at position 9 is valid and, coming last, replaces the key of the
    // first. Setting it back to 60 below leaves the key of 12 January in place.
    r[9] = 0;
    auto validLast = Decode(r, Defs(0x40, {{23, "1"}, {22, "\n"}, {23, "9"}}));
    EXPECT_EQ(20090201u, validLast->dateKey);
    r[9] = 60;
    auto invalidLast = Decode(r, Defs(0x40, {{23, "1"}, {22, "\n"}, {23, "9"}}));
    EXPECT_EQ(20040112u, invalidLast->dateKey);
    EXPECT_EQ(std::string(kDateText) + "|Ogiltigt datum: 9-2-1 0:0.60", Joined(*invalidLast));
}

TEST(LogDecode, BuiltInCodes)
{
    UserNameTable[5] = "Johann";
    LogDefinitions none;
    struct { Record rec; const char* text; } cases[] = {
        {Dated(0x2C, {{8, 0x85}, {9, 0x03}}), "Larm|%D|Linje 1, MP 6, S 1 2 "},
        {Dated(0x2C, {{8, 0x85}, {9, 0x00}}), "Larm|%D"},
        {Dated(0x2B, {{8, 0x01}, {9, 0x01}, {10, 0x02}, {11, 0x00}, {12, 0x13}, {13, 0x80}, {14, 0x00}, {15, 0x00}}),
         "Aut. bortk. av sektion|%D|Linje 1, MP 2, G 1 |Linje 2, MP 4, G 8 "},
        {Dated(0x2E, {{7, 5}, {14, 0x01}, {15, 0x04}}), "Man. bortk. av sektion|%D|Anv\xE4ndare: Johann|Linje 1, MP 2, G 3 "},
        {Dated(0x2F, {{7, 9}, {14, 0x01}, {15, 0x00}}), "Man. tillk. av sektion|%D|Anv\xE4ndare: 9"},
        {Dated(0x2D), "H\xE4ndelsefunktion: 0x2D"},
        {Dated(0x05), "H\xE4ndelsefunktion: 0x05"},
        {Dated(0xFF), "H\xE4ndelsefunktion: 0xFF"},
    };
    for (auto& c : cases) {
        auto e = Decode(c.rec, none);
        std::string expected = c.text;
        size_t at = expected.find("%D");
        bool dated = at != std::string::npos;
        if (dated) expected.replace(at, 2, kDateText);
        EXPECT_EQ(expected, Joined(*e));
        // The rows that show a date must also carry its key; the unknown codes show none and keep
        // 0, although their records hold a valid date.
        EXPECT_EQ(dated ? 20040112u : 0u, e->dateKey) << c.text;
    }
    // A built-in record with an invalid date has no key.
    auto undated = Decode(RecWith(0x2C, {{5, 13}}), none);
    // Month 13 makes the date invalid.
    EXPECT_EQ(0u, undated->dateKey);
    // A definition replaces the built-in text.
    auto defined = Decode(Dated(0x2C), Defs(0x2C, {{22, "Egen larmtext"}}));
    EXPECT_EQ("Egen larmtext", Joined(*defined));
    // The definition has no date item, so the key stays 0 even though the record is dated.
    EXPECT_EQ(0u, defined->dateKey);
    UserNameTable[5] = "";
}

TEST(LogDecode, LinesAreCutAtCrLfOnly)
{
    // Joined gives "" both for no lines and for one empty line, so the count is checked as well.
    // Empty lines between and around others are dropped, but an empty text still gives one line.
    struct { const char* text; const char* lines; size_t count; } cases[] = {
        {"", "", 1},
        {"a\r\n", "a", 1},
        {"\r\na\r\n\r\nb\r\n", "a|b", 2},
        {"a\rb\nc", "a\rb\nc", 1},
        {"a\r\r\nb", "a\r|b", 2},
    };
    for (auto& c : cases) {
        std::vector<CString> lines;
        SplitLogLines(c.text, lines);
        LogEntry e;
        e.lines = lines;
        EXPECT_EQ(c.count, lines.size()) << c.text;
        EXPECT_EQ(c.lines, Joined(e));
    }
    // Kind 22 turns "\r\n" into "\r\r\n": the CR stays at the end of its line.
    auto e = Decode(Dated(0x40), Defs(0x40, {{22, "a\r\nb"}}));
    EXPECT_EQ("a\r|b", Joined(*e));
}

TEST(LogDecode, PositionsThatAreNoNumbersReadZero)
{
    Record r = Dated(0x40);
    auto e = Decode(r, Defs(0x40, {{24, " 1"}, {22, ","}, {24, "-1"}, {22, ","}, {24, ""}}));
    // 64 is 0x40, the record code at position 0. A leading blank, a sign and an empty text all
    // make the position no number.
    EXPECT_EQ("64,64,64", Joined(*e));
}

TEST(LogDecode, DefinitionsPastTheRecordGiveNoText)
{
    Record r = Dated(0x40);
    // An item is refused when its last byte would lie past position 15. A date takes six bytes, so
    // 11 is the first position that fails, and an area list takes eight, so 9 fails. 4294967296 is
    // 2^32 and would turn into position 0 if it were cut to 32 bits, and adding a length to
    // 2147483647 would overflow an int.
    struct { int kind; const char* item; } cases[] = {
        {23, "11"}, {24, "16"}, {25, "15:2"}, {26, "15"}, {27, "15"}, {28, "14"}, {30, "16"},
        {33, "16 0 16 16"}, {34, "9"}, {36, "16 0 x"}, {37, "15"}, {38, "14"}, {39, "15"}, {40, "15"}, {41, "15"},
        {24, "4294967296"}, {23, "2147483647"},
    };
    MemoryImage image;
    for (auto& c : cases) {
        auto e = Decode(r, Defs(0x40, {{c.kind, c.item}}), &image);
        EXPECT_EQ("[ingen text]", Joined(*e)) << c.kind << " " << c.item;
        EXPECT_EQ(0u, e->dateKey);
    }
}

TEST(LogDecode, DamagedLinesGiveDefinedEntries)
{
    LogDefinitions none;
    // Missing digits read as 0xFF, so the empty line has code 0xFF, and "2C" gets an invalid date
    // and a mask with all eight bits set. In "zz" a z counts 35, and 35 * 16 + 35 = 595 cut to 8
    // bits is 0x53.
    struct { const char* line; const char* text; } cases[] = {
        {"", "H\xE4ndelsefunktion: 0xFF"},
        {"2C", "Larm|Ogiltigt datum: 255-255-255 255:255.255|Linje 4, MP 16, S 1 2 3 4 5 6 7 8 "},
        {"zz", "H\xE4ndelsefunktion: 0x53"},
    };
    for (auto& c : cases) {
        auto e = Decode(Rec(c.line), none);
        EXPECT_EQ(c.text, Joined(*e)) << c.line;
    }
    // A line cut inside the MP unit: the rest reads as blank memory.
    auto cut = Decode(Rec("2C0905080C0104FF85"), none);
    EXPECT_EQ("Larm|" + std::string(kDateText) + "|Linje 1, MP 6, S 1 2 3 4 5 6 7 8 ", Joined(*cut));
    EXPECT_EQ(20040112u, cut->dateKey);
}
