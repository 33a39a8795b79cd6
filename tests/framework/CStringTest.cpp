/*
 * Tests the string and list classes: case conversion, searching, slicing, formatting, string-table
 * loading, buffer access and list positions. Strings are treated as single-byte Windows-1252 text,
 * and indexes outside a string are clamped or reported as not found. Copies are independent, and
 * list positions remain usable while other nodes come and go.
 */
#include <gtest/gtest.h>
#include "framework/CString.h"
#include "framework/CList.h"
#include "framework/CStringList.h"

TEST(CString, UpperAndLowerFollowWindows1252NotTheLocale)
{
    // Capitals are not at one fixed distance: E5 to C5 is 0x20, 9A to 8A is 0x10, and FF goes to
    // 9F. F7 lies among the small letters but must stay as it is.
    struct { const char* in; const char* upper; } cases[] = {
        {"abc", "ABC"},
        {"\xE5\xE4\xF6", "\xC5\xC4\xD6"},        // å ä ö
        {"\xE9\xFC\xE6\xF8", "\xC9\xDC\xC6\xD8"}, // é ü æ ø
        {"\xF7\xDF", "\xF7\xDF"},                // ÷ and ß have no capital here
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
        {"1-2 _", "1-2 _"},
    };
    for (auto& c : cases) {
        CString s = c.in;
        EXPECT_STREQ(c.upper, s.MakeUpper()) << c.in;
        CString back = c.upper;
        CString lower = c.in;
        EXPECT_STREQ(lower.MakeUpper().MakeLower(), back.MakeLower());
    }
    EXPECT_EQ(0, CString("\xC5sa").CompareNoCase("\xE5SA"));
}

TEST(CString, SearchAndSlicing)
{
    CString s = "A,B,C";
    EXPECT_EQ(1, s.Find(','));
    EXPECT_EQ(3, s.Find(',', 2));
    EXPECT_EQ(-1, s.Find(',', 10));
    EXPECT_EQ(3, s.ReverseFind(','));
    EXPECT_STREQ("A,", s.Left(2));
    EXPECT_STREQ("", s.Left(-1));
    EXPECT_STREQ("A,B,C", s.Right(99));
    EXPECT_STREQ("B", s.Mid(2, 1));
    EXPECT_STREQ("", s.Mid(9));
    CString t = "x\ty\t";
    EXPECT_EQ(2, t.Remove('\t'));
    EXPECT_STREQ("xy", t);
}

TEST(CString, FormatAndStringTable)
{
    CString s;
    s.Format("%d %s, %d", 5, "mars", 2024);
    EXPECT_STREQ("5 mars, 2024", s);
    CString big;
    // 5000 characters make sure that Format sizes its buffer by the result.
    big.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(5000, big.GetLength());
    EXPECT_STREQ("januari", LoadStr(16));
    // A Windows-1252 text of the string table keeps its Swedish letters.
    EXPECT_NE(-1, LoadStr(52).Find("F\xF6r att kunna se p\xE5 vilken dator"));
    CString missing;
    EXPECT_FALSE(missing.LoadString(9999));
}

TEST(CString, CopiesShareNoBuffer)
{
    CString a = "abcdef";
    CString b = a;
    b.SetAt(0, 'X');
    EXPECT_STREQ("abcdef", a);
    char* buf = a.GetBuffer(10);
    strcpy(buf, "12");
    // ReleaseBuffer measures the text again up to its terminator; without it the string would keep
    // its old length of 6 rather than 2.
    a.ReleaseBuffer();
    EXPECT_STREQ("12", a);
    EXPECT_STREQ("Xbcdef", b);
}

TEST(CList, PositionsSurviveRemovalOfOtherNodes)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // This position is kept across an insertion before it and the removal of "b", and must still
    // lead to "c" afterwards.
    POSITION c = list.AddTail("c");
    list.InsertBefore(c, "bb");
    ASSERT_EQ(4, list.GetCount());
    list.RemoveAt(list.Find("b"));
    CString joined;
    // GetNext returns the current text and moves p on; p becomes null after the last node, which
    // ends the loop.
    for (POSITION p = list.GetHeadPosition(); p;) joined += list.GetNext(p);
    EXPECT_STREQ("abbc", joined);
    EXPECT_STREQ("c", list.GetAt(c));
    EXPECT_STREQ("a", list.RemoveHead());
    EXPECT_STREQ("c", list.RemoveTail());
    // "bb" is what remains of a, bb, c.
    EXPECT_EQ(1, list.GetCount());
}
