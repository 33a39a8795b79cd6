// The header of a template and the byte source under the reader.
#include <gtest/gtest.h>
#include "forms/DialogUnits.h"
#include "forms/Parser.h"
#include "forms/TemplateInput.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/common/TemplateWriter.h"

namespace {
// Passes the size along, so zero bytes inside the string reach the file.
bool WriteBytes(const CString& path, const std::string& bytes)
{
    return TempDir::WriteFile(path, bytes.data(), bytes.size());
}
}

TEST(TemplateWriter, SmallestTemplateIsByteExact)
{
    TemplateWriter w("S", "R");
    w.EndBody().EventsTotal(0);
    // The last four bytes are the checksum, big-endian. It sums the bytes after the version: 'S'
    // 0x53 + 'R' 0x52 + the end-of-body byte 1 = 0xA6. Counting the version byte as well would
    // give 0xA7.
    std::string expected("<ZT_FORM>\0\x01S\0R\0\x01\0\0\0\0\0\0\0\xA6", 24);
    EXPECT_EQ(expected, w.Bytes());
}

TEST(TemplateHeader, ReadsNamesAndClosesWhenAsked)
{
    TempDir dir;
    CString path = dir / "A.FRM";
    TemplateWriter w("KD 375 v2.1", "Centralapparat \xE5\xE4\xF6");
    w.EndBody().EventsTotal(0);
    ASSERT_TRUE(w.Save(path));
    CString system, root;
    {
        // The scope ends this parser before the second one opens the same file and keeps it open.
        Parser p;
        EXPECT_TRUE(p.ReadHeader(path, system, root, TRUE));
        // closed: an exclusive open succeeds while the parser still lives
        HANDLE h = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, h);
        CloseHandle(h);
    }
    EXPECT_STREQ("KD 375 v2.1", system);
    EXPECT_STREQ("Centralapparat \xE5\xE4\xF6", root);
    {
        Parser p;
        EXPECT_TRUE(p.ReadHeader(path, system, root, FALSE));
        HANDLE h = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // A share mode of 0 cannot be granted while the parser still holds its handle, so the open
        // has to fail.
        EXPECT_EQ(INVALID_HANDLE_VALUE, h) << "kept open";
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
}

TEST(TemplateHeader, OnlyTheFirstTagByteCountsAndNotTheVersion)
{
    TempDir dir;
    TemplateWriter w("Sys", "Root");
    struct Case {
        const char* what;
        TemplateFrame frame;
        BOOL ok;
    } cases[] = {
        {"other tag bytes", {std::string("<XXXXXXXX\0", 10), 1}, TRUE},
        {"version 2 is not tested here", {std::string("<ZT_FORM>\0", 10), 2}, TRUE},
        {"first byte differs", {std::string("(ZT_FORM>\0", 10), 1}, FALSE},
    };
    for (auto& c : cases) {
        CString path = dir / "T.FRM";
        ASSERT_TRUE(w.Save(path, c.frame));
        CString system, root;
        Parser p;
        EXPECT_EQ(c.ok, p.ReadHeader(path, system, root, TRUE)) << c.what;
        if (c.ok) {
            EXPECT_STREQ("Sys", system) << c.what;
            EXPECT_STREQ("Root", root) << c.what;
        }
    }
}

TEST(TemplateHeader, ShortOrCutHeadersAreRefusedWithoutEscaping)
{
    TempDir dir;
    TemplateWriter w("System", "Root");
    // No checksum and no body, so the header is all there is: 11 bytes of tag and version, 7 for
    // "System" and 5 for "Root" with their zeros, 23 in all. A cut at 18 falls just after the zero
    // of the system name, leaving a root label without a single byte.
    std::string whole = w.Bytes(TemplateFrame{std::string("<ZT_FORM>\0", 10), 1, false});
    // cut before the version, inside the tag, inside the system name and inside the root label
    for (size_t cut : {size_t(0), size_t(5), size_t(10), size_t(11), size_t(14), size_t(18), size_t(20)}) {
        CString path = dir / "CUT.FRM";
        ASSERT_TRUE(WriteBytes(path, whole.substr(0, cut)));
        CString system, root;
        Parser p;
        EXPECT_FALSE(p.ReadHeader(path, system, root, TRUE)) << cut;
    }
    CString path = dir / "WHOLE.FRM";
    ASSERT_TRUE(WriteBytes(path, whole));
    CString system, root;
    Parser p;
    EXPECT_TRUE(p.ReadHeader(path, system, root, TRUE));
}

TEST(TemplateHeader, MissingFileShowsTheOpenFailure)
{
    TempDir dir;
    MessageBoxScript boxes;
    boxes.Expect(4);
    CString system, root;
    Parser p;
    EXPECT_FALSE(p.ReadHeader(dir / "MISSING.FRM", system, root, TRUE));
    EXPECT_TRUE(boxes.Done());
}

class TemplateInputTest : public ::testing::Test {
protected:
    // A file of header bytes followed by body, opened and positioned after the header.
    void Open(const std::string& body)
    {
        // The content does not matter, only the length: 10 tag bytes and the version.
        std::string bytes(11, 'h');
        bytes += body;
        ASSERT_TRUE(WriteBytes(path_, bytes));
        ASSERT_TRUE(in_.Open(path_));
        char head[11];
        ASSERT_EQ(11, in_.ReadDirect(head, 11));
        // Starts the sum at the body, as the checksum of a template does.
        in_.ResetSum();
    }
    TempDir dir_;
    // Must stay below dir_: members are initialized in the order declared, and this one uses dir_.
    CString path_ = dir_ / "IN.BIN";
    TemplateInput in_;
};

TEST_F(TemplateInputTest, SumsEveryByteAcrossBlocks)
{
    std::string body;
    UINT sum = 0;
    // Three blocks and 17 bytes make the reads cross block borders and end in a partly filled
    // block. The step of 7 is odd, so the bytes run through all 256 values before repeating.
    for (int i = 0; i < 3 * TemplateInput::kBlockSize + 17; ++i) {
        body += char(BYTE(i * 7 + 3));
        sum += BYTE(i * 7 + 3);
    }
    Open(body);
    EXPECT_EQ((long long)body.size(), in_.Remaining());
    for (size_t i = 0; i < body.size(); ++i) ASSERT_EQ(BYTE(body[i]), in_.ReadByte()) << i;
    EXPECT_EQ(sum, in_.GetSum());
    EXPECT_EQ(0, in_.Remaining());
    EXPECT_THROW(in_.ReadByte(), TemplateParseError);
}

TEST_F(TemplateInputTest, IntsAreBigEndianAndSigned)
{
    // The length is given because of the zero bytes: three ints and two bytes over, too few for a
    // fourth.
    Open(std::string("\x80\0\0\0\xFF\xFF\xFF\xFE\x01\x02\x03\x04\x00\x00", 14));
    EXPECT_EQ(INT_MIN, in_.ReadInt());
    EXPECT_EQ(-2, in_.ReadInt());
    EXPECT_EQ(0x01020304, in_.ReadInt());
    EXPECT_THROW(in_.ReadInt(), TemplateParseError);  // two bytes left
}

TEST_F(TemplateInputTest, StringsEndWithinTheSharedBuffer)
{
    std::string longest(4095, 'x');
    // With its zero, the 4095-byte string takes 4096 bytes and still reads; the one of 4096 is a
    // byte too long.
    Open(std::string("\0abc\0", 5) + longest + '\0' + std::string(4096, 'y') + '\0');
    EXPECT_STREQ("", in_.ReadString());
    EXPECT_STREQ("abc", in_.ReadString());
    EXPECT_EQ(4095, in_.ReadString().GetLength());
    EXPECT_THROW(in_.ReadString(), TemplateParseError);
}

TEST_F(TemplateInputTest, UnterminatedStringAtTheEndThrows)
{
    Open("abc");
    EXPECT_THROW(in_.ReadString(), TemplateParseError);
}

TEST_F(TemplateInputTest, CountsMayBeNegativeButMustFitTheRestOfTheFile)
{
    struct Case {
        int count;
        bool ok;
    } cases[] = {{0, true}, {4, true}, {5, false}, {-1, true}, {INT_MIN, true}, {INT_MAX, false}};
    for (auto& c : cases) {
        std::string body;
        // Writes the count big-endian, as ReadInt expects. The cast to UINT keeps the sign bit of
        // negative counts out of the shift.
        for (int shift = 24; shift >= 0; shift -= 8) body += char(BYTE(UINT(c.count) >> shift));
        body += "four";
        Open(body);
        // Once the count is read, four bytes remain, so 4 fits and 5 does not. Negative counts are
        // returned as they are, which leaves it to the caller to deal with them.
        if (c.ok)
            EXPECT_EQ(c.count, in_.ReadCount());
        else
            EXPECT_THROW(in_.ReadCount(), TemplateParseError) << c.count;
        // The next round writes the same path and opens the same object again.
        in_.Close();
    }
}

TEST(DialogUnits, ConvertWithTheSystemBaseUnits)
{
    LONG units = GetDialogBaseUnits();
    int bx = LOWORD(units), by = HIWORD(units);
    struct Case {
        DialogRect in;
    } cases[] = {{{4, 8, 40, 12}}, {{-1, -1, 0, 1}}, {{-7, 3, 1001, 77}}};
    for (auto& c : cases) {
        DialogRect px = DialogUnitsToPixels(c.in);
        // A shift rounds down where a division rounds towards zero: -7 >> 2 is -2, but -7 / 4 is
        // -1.
        EXPECT_EQ((c.in.x * bx) >> 2, px.x);
        EXPECT_EQ((c.in.y * by) >> 3, px.y);
        EXPECT_EQ((c.in.cx * bx) >> 2, px.cx);
        EXPECT_EQ((c.in.cy * by) >> 3, px.cy);
    }
    // The base units depend on the system font, so fixed numbers hold only here: 4 * 8 >> 2 = 8
    // and 12 * 16 >> 3 = 24.
    if (bx == 8 && by == 16) {  // the usual base units
        DialogRect px = DialogUnitsToPixels({4, 8, 40, 12});
        EXPECT_EQ(8, px.x);
        EXPECT_EQ(16, px.y);
        EXPECT_EQ(80, px.cx);
        EXPECT_EQ(24, px.cy);
        EXPECT_EQ(-2, DialogUnitsToPixels({-1, 0, 0, 0}).x);
    }
    // absurd sizes stay summable
    DialogRect big = DialogUnitsToPixels({INT_MAX, INT_MIN, INT_MAX, INT_MAX});
    // INT_MAX times a base unit does not fit an int, so the result is held at 2^30 in either
    // direction.
    EXPECT_EQ(1 << 30, big.x);
    EXPECT_EQ(-(1 << 30), big.y);
}
