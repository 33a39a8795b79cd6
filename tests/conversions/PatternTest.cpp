// Input patterns: what may be typed, and what a text becomes when the user leaves the box.
#include <gtest/gtest.h>
#include "forms/Pattern.h"

namespace {
// A row holds two separate expectations: valid judges the text as typed, while adjusted and after
// give the outcome of leaving the box. In every row adjusted is true exactly when after differs
// from text.
struct PatternCase {
    int type;
    const char* text;
    bool valid;
    bool adjusted;     // PatternAdjust's answer
    const char* after; // the text after PatternAdjust
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PatternCase; without it a failing row is printed as raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os)
{
    *os << "pattern " << c.type << ", text \"" << c.text << "\"";
}

// An invalid text stays as typed under patterns 1 to 4 but is replaced under pattern 5: "-1" is
// kept by Dec and becomes "0" by Ohm. The ohm rows also pin the rounding: "007" is 7 away from 0
// and 8 away from 15, so it gives "0", while "8" gives "15".
const PatternCase kCases[] = {
    // No pattern: anything goes, nothing changes.
    {9, "x-1 ?", true, false, "x-1 ?"},
    {255, "abc", true, false, "abc"},
    {-1, "abc", true, false, "abc"},
    // Txt
    {0, "Hej \xE5\xE4\xF6!", true, false, "Hej \xE5\xE4\xF6!"},
    {0, "", true, false, ""},
    // Dec
    {1, "123", true, false, "123"},
    {1, "12.5", false, false, "12.5"},
    {1, "-1", false, false, "-1"},
    {1, "", true, false, ""},
    // Hex
    {2, "1aF", true, true, "1AF"},
    {2, "1AF", true, false, "1AF"},
    {2, "1G", false, false, "1G"},
    {2, "abcdef", true, true, "ABCDEF"},
    {2, "", true, false, ""},
    // Bin
    {3, "0110", true, false, "0110"},
    {3, "012", false, false, "012"},
    // HexGroup
    {4, "0124F", true, false, "0124F"},
    {4, "3f", true, true, "3F"},
    {4, "5", false, false, "5"},
    {4, "A", false, false, "A"},
    // Ohm: snapped to the ohm table
    {5, "123", true, true, "120"},
    {5, "12.5", false, true, "0"},
    {5, "-1", false, true, "0"},
    {5, "22", true, true, "15"},
    {5, "40", true, true, "50"},     // a tie takes the higher entry
    {5, "100", true, false, "100"},
    {5, "200000", true, true, "99999"},
    {5, "99999", true, false, "99999"},
    {5, "123456789012345678901234567890", true, true, "99999"},
    {5, "", true, true, "0"},
    {5, "0", true, false, "0"},
    {5, "007", true, true, "0"},
    {5, "8", true, true, "15"},
    {5, "-", false, true, "0"},
    {5, "4700", true, false, "4700"},
    {5, "4701", true, true, "4700"},
};

class PatternTable : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTable, ChecksAndAdjusts)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(c.valid, bool(PatternIsValid(c.type, c.text)));
    CString text = c.text;
    // PatternAdjust changes the string it is given, so it gets the copy in text and the row itself
    // stays intact.
    EXPECT_EQ(c.adjusted, bool(PatternAdjust(c.type, text)));
    EXPECT_STREQ(c.after, text.c_str());
}

INSTANTIATE_TEST_SUITE_P(Table, PatternTable, ::testing::ValuesIn(kCases));

TEST(Pattern, FromTypeKnowsSixPatterns)
{
    for (int t = 0; t <= 5; ++t) EXPECT_NE(nullptr, Pattern::FromType(t)) << t;
    EXPECT_EQ(nullptr, Pattern::FromType(6));
    // 0x102 has the low byte 2 and must yield the very same object, so bit 8 of the type does not
    // count.
    EXPECT_EQ(Pattern::FromType(2), Pattern::FromType(0x102));
}
}
