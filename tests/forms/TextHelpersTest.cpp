/*
 * Checks the small text helpers: splitting and cleaning text, taking the title from a path, strict
 * number parsing, Swedish dates and system error messages. Most tests run a table of inputs
 * through one helper.
 */
#include <gtest/gtest.h>
#include <ctime>
#include "forms/TextHelpers.h"
#include "tests/common/MessageBoxScript.h"

TEST(TextHelpers, SplitAtAndRemoveChar)
{
    struct { const char* in; const char* head; const char* rest; } cases[] = {
        {"A,B,C", "A", "B,C"}, {"ABC", "ABC", ""}, {",X", "", "X"}, {"", "", ""},
    };
    for (auto& c : cases) {
        // SplitAt returns the head and shortens text to the rest, dropping the comma. Without a
        // comma the whole text is the head.
        CString text = c.in;
        EXPECT_STREQ(c.head, SplitAt(text, ',')) << c.in;
        EXPECT_STREQ(c.rest, text) << c.in;
    }
    CString t = "no tabs";
    RemoveChar(t, '\t');
    EXPECT_STREQ("no tabs", t);
}

TEST(TextHelpers, ExtractFileTitle)
{
    EXPECT_STREQ("A1B2C3D0", ExtractFileTitle("C:\\X\\A1B2C3D0.ZTD"));
    // The title ends at the first dot, not the last.
    EXPECT_STREQ("a", ExtractFileTitle("a.b.c"));
    // A backslash in first place is not taken as the end of a folder and stays in the title.
    EXPECT_STREQ("\\name", ExtractFileTitle("\\name.ext"));
    EXPECT_STREQ("", ExtractFileTitle("C:\\dir\\"));
}

TEST(TextHelpers, ParseNumberRefusesWhatIsNotANumberOrDoesNotFit)
{
    // 4294967396 is 2^32 + 100 and would wrap to 100 if overflow went unnoticed. A lone "-" counts
    // as 0.
    struct { const char* text; BOOL ok; int value; } cases[] = {
        {"42", TRUE, 42}, {"-42", TRUE, -42}, {"-", TRUE, 0}, {"007", TRUE, 7},
        {"", FALSE, 0}, {"4 2", FALSE, 0}, {"+1", FALSE, 0}, {"1a", FALSE, 0},
        {"2147483647", TRUE, 2147483647}, {"-2147483648", TRUE, -2147483647 - 1},
        {"2147483648", FALSE, 0}, {"4294967396", FALSE, 0}, {"99999999999999999999", FALSE, 0},
    };
    for (auto& c : cases) {
        int v = -777;
        EXPECT_EQ(c.ok, ParseNumber(c.text, &v)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, v) << c.text;
        }
    }
}

TEST(TextHelpers, FormatDateInSwedishLocalTime)
{
    struct tm noon = {};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
    noon.tm_year = 124;
    noon.tm_mon = 2;
    noon.tm_mday = 5;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    EXPECT_STREQ("5 mars, 2024", FormatDate(UINT(mktime(&noon))));
    noon.tm_mon = 11;
    noon.tm_mday = 31;
    EXPECT_STREQ("31 december, 2024", FormatDate(UINT(mktime(&noon))));
    // GetFileModTime returns this value for a missing file, which so shows no date.
    EXPECT_STREQ("", FormatDate(0xFFFFFFFFu));
}

TEST(TextHelpers, SystemErrorTextComesFirst)
{
    MessageBoxScript boxes;
    boxes.Expect(4);
    ShowSystemErrorId(ERROR_FILE_NOT_FOUND, 4, MB_OK);
    auto calls = boxes.Calls();
    ASSERT_EQ(1u, calls.size());
    CString expected = SystemErrorText(ERROR_FILE_NOT_FOUND) + LoadStr(4);
    EXPECT_STREQ(expected, calls[0].text);
    // With an empty system text the comparison above would pass without proving anything.
    EXPECT_FALSE(SystemErrorText(ERROR_FILE_NOT_FOUND).IsEmpty());
}
