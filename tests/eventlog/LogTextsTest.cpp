/*
 * Checks the texts the event log builds from raw record bytes, comparing them byte for byte with
 * Windows-1252 strings. The first tests cover the decoding of 16-byte text fields and the scanning
 * of numbers, the later ones the formatters for units and faults. Those get a record with chosen
 * bytes at chosen positions, and a string argument that says at which position their fields start.
 * Where the fields would run past the record's end, "[ingen text]" is expected.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "eventlog/LogTexts.h"
#include "tests/eventlog/LogTestSupport.h"

namespace {
// The rest of the buffer is 0x55, the letter U, so reading beyond the given bytes shows up in the
// result. At most 17 bytes fit.
std::string DeviceText(std::initializer_list<int> bytes, int count = 16)
{
    BYTE buffer[17];
    memset(buffer, 0x55, sizeof buffer);
    int i = 0;
    for (int b : bytes) buffer[i++] = BYTE(b);
    return DecodeDeviceText(buffer, count);
}

// A padded field: the given bytes, then pad up to 16.
std::string Field(const char* text, int pad)
{
    // One byte longer than the field, and memcpy leaves out the NUL: the text is followed directly
    // by padding, and a full 16-letter field has no terminator to lean on.
    BYTE buffer[17];
    memset(buffer, pad, sizeof buffer);
    memcpy(buffer, text, strlen(text));
    return DecodeDeviceText(buffer, 16);
}
}

TEST(LogDeviceText, LettersPaddingAndBlankMemory)
{
    EXPECT_EQ("K\xC5K", Field("K\x8FK", ' '));
    EXPECT_EQ("[ingen text]", Field("", 0xFF));
    // The literal is split because "\xFFB" would be read as one hex escape. A 0xFF inside the text
    // is dropped and the text goes on.
    EXPECT_EQ("AB", Field("A\xFF" "B", ' '));
    // A space before 0xFF padding stays, while spaces that reach the end of the field are cut.
    EXPECT_EQ("AB ", Field("AB ", 0xFF));
    EXPECT_EQ("\xE4\xE5\xC4\xC5\xF6\xD6", Field("\x84\x86\x8E\x8F\x94\x99", ' '));
    EXPECT_EQ("[ingen text]", Field("", ' '));
    EXPECT_EQ("Port", Field("Port", 0));
    EXPECT_EQ("ABCDEFGHIJKLMNOP", Field("ABCDEFGHIJKLMNOP", ' '));
    // count cuts the text; nothing behind it shows.
    EXPECT_EQ("ABC", DeviceText({'A', 'B', 'C', 'D', 'E'}, 3));
    EXPECT_EQ("[ingen text]", DeviceText({'A'}, 0));
    EXPECT_EQ("A", DeviceText({'A', ' ', ' '}, 3));
}

TEST(LogDeviceText, ScanNumber)
{
    // Leading white space is skipped, then the digits, then at most one separator with the blanks
    // around it: "5;;6" leaves ";6". Without a digit the result is -1 and the cursor stops after
    // the white space; too large a number gives INT_MAX with its digits consumed.
    struct { const char* text; int first; const char* rest; } cases[] = {
        {"3 77824 16 8", 3, "77824 16 8"},
        {" \t\r\n12 : 5", 12, "5"},
        {"5,6", 5, "6"},
        {"5;;6", 5, ";6"},
        {"x1", -1, "x1"},
        {"  -1", -1, "-1"},
        {"", -1, ""},
        {"99999999999 1", INT_MAX, "1"},
    };
    for (auto& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(c.first, ScanNumber(&cursor)) << c.text;
        EXPECT_STREQ(c.rest, cursor) << c.text;
    }
}

TEST(LogUnitTexts, MpAndUcUnits)
{
    struct { Record rec; const char* mp; const char* uc; } cases[] = {
        {RecWith(0x10, {{8, 0x85}, {9, 0x03}}), "Linje 1, MP 6, S 1 2 ", "Linje 1, UC 6, S 1 2 "},
        {RecWith(0x10, {{8, 0x3F}, {9, 0x80}}), "Linje 4, MP 16, G 8 ", "Linje 2, UC 16, T 8 "},
        {RecWith(0x10, {{8, 0x7E}, {9, 0xFF}}), "Linje 4, MP 15, G 1 2 3 4 5 6 7 8 ",
         "Linje 4, UC 16, G 1 2 3 4 5 6 7 8 "},
        {RecWith(0x10, {{8, 0x85}, {9, 0x00}}), "", ""},
        {Rec("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"), "", ""},
    };
    for (auto& c : cases) {
        EXPECT_STREQ(c.mp, LogFormatMpUnit(c.rec.data(), "8"));
        EXPECT_STREQ(c.uc, LogFormatUcUnit(c.rec.data(), "8"));
    }
    Record r = RecWith(0x10, {});
    EXPECT_STREQ("[ingen text]", LogFormatMpUnit(r.data(), "15"));
    EXPECT_STREQ("[ingen text]", LogFormatUcUnit(r.data(), "15"));
}

TEST(LogUnitTexts, UnitNamesAndFaults)
{
    Record r = RecWith(0x10, {{3, 0x43}, {4, 0x10}, {5, 0xC0}, {6, 0x00}});
    EXPECT_STREQ("Linje2 MP  4", LogFormatUnitName(r.data(), "3"));
    EXPECT_STREQ("Linje4 UC  1", LogFormatUnitName(r.data(), "5"));
    EXPECT_STREQ("[ingen text]", LogFormatUnitName(r.data(), "15"));

    // The unit byte names a pair: 0x0B has low bits 3, so units 7 and 8. The low four flags belong
    // to the first, the high four to the second, and a unit without flags is left out.
    struct { int unit, flags, kind; const char* text; } faults[] = {
        {0x0B, 0x10, 0, "Linje2, UC 8: SABOTAGE "},                      // second unit only
        {0x0B, 0x01, 0, "Linje2, UC 7: SABOTAGE \r\n"},                  // first unit ends its line
        {0x0B, 0xF3, 0, "Linje2, UC 7: SABOTAGE SP\xC4NNING \r\n"
                        "Linje2, UC 8: SABOTAGE SP\xC4NNING N\xC4TFEL BATTERIFEL "},
        {0x06, 0x0C, 1, "Linje2, MP 5: N\xC4TFEL BATTERIFEL \r\n"},
        {0x06, 0x00, 1, ""},
    };
    for (auto& c : faults) {
        Record f = RecWith(0x10, {{2, c.unit}, {3, c.flags}, {4, c.kind}});
        EXPECT_STREQ(c.text, LogFormatUnitFaults(f.data(), "2")) << c.text;
    }
    EXPECT_STREQ("[ingen text]", LogFormatUnitFaults(r.data(), "14"));
}

TEST(LogUnitTexts, FaultSource)
{
    // The final digits are the line, 40 plus the UC number or 60 plus the MP number, and the
    // highest named flag counted from 1. So 0x3F with flags 0x18 ends in 4, 76, 5. Flag 0 turns T
    // into S, and bit 7 adds nothing.
    struct { int a, flags, t; const char* text; } cases[] = {
        {0x12, 0x04, 0, "N\xE4tfel UnderCentral Linje2 UC3 T2433"},
        {0x12, 0x00, 0, "UnderCentral Linje2 UC3 T2430"},
        {0x00, 0x00, 0, "Centralapparat T1410"},
        {0x00, 0x41, 0, "Sabotagekontakt Nyinkoppling Centralapparat S1417"},
        {0x3F, 0x18, 1, "Batterifel kort Batterifel l\xE5ng Man\xF6verPanel Linje4 MP16 T4765"},
        {0x10, 0xFF, 0, "Sabotagekontakt Sp\xE4nning/s\xE4kring N\xE4tfel Batterifel kort Batterifel l\xE5ng "
                        "Likriktare/PSfel Nyinkoppling UnderCentral Linje2 UC1 S2417"},
    };
    for (auto& c : cases) {
        Record r = RecWith(0x10, {{4, c.a}, {5, c.flags}, {6, c.t}});
        EXPECT_STREQ(c.text, LogFormatFaultSource(r.data(), "4", nullptr)) << c.text;
    }
}
