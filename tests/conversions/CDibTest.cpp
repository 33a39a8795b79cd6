// Bitmaps from BMP files: loaded through a read-only mapping, refused with the class's message
// when the file is empty, no bitmap, or its header does not fit the file; drawn into a DC.
#include <gtest/gtest.h>
#include "forms/CDib.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/conversions/BmpWriter.h"

namespace {
// Table callback for BmpWriter::Make. Indexes 0 to 3 get four distinct colours and the rest greys,
// so a 256-entry table can be filled and a wrong index shows as a wrong colour.
COLORREF Palette4(int i)
{
    static const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(10, 20, 30)};
    return i < 4 ? colours[i] : RGB(i, i, i);
}

// Pixel callback giving diagonal stripes of table indexes, so neighbours differ both along a row
// and down a column: (3, 0) gives 3 and (1, 1) gives 2.
DWORD Indexed(int x, int y)
{
    return DWORD((x + y) % 4);
}

// Pixel callback with y counted from the top. It does no range check, so it fits only layouts of 3
// by 2 pixels, the size BmpLayout has by default.
DWORD TrueColour(int x, int y)
{
    static const COLORREF grid[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                        {RGB(1, 2, 3), RGB(200, 100, 50), RGB(255, 255, 255)}};
    return grid[y][x];
}

// Turns generated bytes into a file and its path, because CDib is loaded by file name.
class DibFiles : public ::testing::Test {
protected:
    CString Put(const char* name, const std::vector<BYTE>& bytes)
    {
        CString path = dir_ / name;
        TempDir::WriteFile(path, bytes.data(), bytes.size());
        return path;
    }
    TempDir dir_;
};

// A 32-bit memory DC whose pixels a test can read.
class MemoryDC {
public:
    // Starts all white, so a pixel that a drawing leaves alone reads back as RGB(255, 255, 255);
    // the tests use that to see that nothing was painted there.
    MemoryDC(int w, int h) : dc_(nullptr)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = ::CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Kept for the destructor, which must select it back first: GDI does not delete a bitmap
        // that is still selected into a DC.
        old_ = ::SelectObject(dc_, bitmap_);
        ::PatBlt(dc_, 0, 0, w, h, WHITENESS);
    }
    ~MemoryDC()
    {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
    }
    CDC* dc() { return &dc_; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(dc_, x, y); }

private:
    CMemDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};
}

TEST_F(DibFiles, TrueColourBitmapHasNoPaletteAndComputedImageSize)
{
    CString path = Put("rgb.bmp", BmpWriter::Make(BmpLayout{}, nullptr, TrueColour));
    CDib dib;
    ASSERT_TRUE(dib.OpenMappedFile(path, TRUE));
    EXPECT_EQ(CSize(3, 2), dib.GetSize());
    EXPECT_EQ(24u, dib.GetImageSize()); // rows of 12 bytes, image size field 0
    EXPECT_EQ(0, dib.GetColorEntries());
    EXPECT_FALSE(dib.HasPalette());
    MemoryDC mem(8, 8);
    EXPECT_EQ(0u, dib.ApplyPalette(mem.dc(), FALSE));
    // Moves the picture by one pixel each way, so mem (2, 2) shows picture pixel (1, 1), which is
    // RGB(200, 100, 50).
    ASSERT_TRUE(dib.Draw(mem.dc(), CPoint(1, 1), CSize(3, 2)));
    EXPECT_EQ(RGB(255, 0, 0), mem.Pixel(1, 1));
    EXPECT_EQ(RGB(0, 0, 255), mem.Pixel(3, 1));
    EXPECT_EQ(RGB(200, 100, 50), mem.Pixel(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), mem.Pixel(0, 0)); // outside the rectangle
    // Stretched to twice the size: each pixel covers two by two.
    ASSERT_TRUE(dib.Draw(mem.dc(), CPoint(0, 4), CSize(6, 4)));
    // The picture now starts at (0, 4) with 2 by 2 blocks: (3, 5) lies in the block of pixel (1,
    // 0), and (1, 7) in that of pixel (0, 1).
    EXPECT_EQ(RGB(0, 255, 0), mem.Pixel(3, 5));
    EXPECT_EQ(RGB(1, 2, 3), mem.Pixel(1, 7));
}

TEST_F(DibFiles, TopDownBitmapIsAsHighAndDrawsUpright)
{
    BmpLayout s;
    // A negative height makes the writer store the top row first. The size must still come out as
    // 2, and the drawing the same as for the bottom-up file.
    s.height = -2;
    CString path = Put("down.bmp", BmpWriter::Make(s, nullptr, TrueColour));
    CDib dib;
    ASSERT_TRUE(dib.OpenMappedFile(path, TRUE));
    EXPECT_EQ(CSize(3, 2), dib.GetSize());
    EXPECT_EQ(24u, dib.GetImageSize());
    MemoryDC mem(8, 8);
    ASSERT_TRUE(dib.Draw(mem.dc(), CPoint(1, 1), CSize(3, 2)));
    EXPECT_EQ(RGB(255, 0, 0), mem.Pixel(1, 1));
    EXPECT_EQ(RGB(0, 0, 255), mem.Pixel(3, 1));
    EXPECT_EQ(RGB(1, 2, 3), mem.Pixel(1, 2));
    EXPECT_EQ(RGB(200, 100, 50), mem.Pixel(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), mem.Pixel(1, 3));  // nothing below the rectangle
}

TEST_F(DibFiles, EightBitBitmapGetsAFullPaletteAndDrawsItsColours)
{
    BmpLayout s;
    s.bitCount = 8;
    s.width = 5;
    CString path = Put("pal.bmp", BmpWriter::Make(s, Palette4, Indexed));
    CDib dib;
    ASSERT_TRUE(dib.OpenMappedFile(path, FALSE));
    // The header's colours used field is 0, which for 8 bits stands for the full table of 256.
    EXPECT_EQ(256, dib.GetColorEntries());
    EXPECT_TRUE(dib.HasPalette());
    EXPECT_EQ(16u, dib.GetImageSize()); // rows of 5 bytes padded to 8
    MemoryDC mem(8, 4);
    dib.ApplyPalette(mem.dc(), FALSE);
    ASSERT_TRUE(dib.Draw(mem.dc(), CPoint(0, 0), CSize(5, 2)));
    EXPECT_EQ(RGB(255, 0, 0), mem.Pixel(0, 0));
    EXPECT_EQ(RGB(0, 255, 0), mem.Pixel(1, 0));
    EXPECT_EQ(RGB(10, 20, 30), mem.Pixel(3, 0));
    EXPECT_EQ(RGB(0, 0, 255), mem.Pixel(1, 1));
}

TEST_F(DibFiles, ColoursUsedSetsThePaletteSize)
{
    BmpLayout s;
    s.bitCount = 8;
    // The writer follows this count too, so the pixels start right after 4 entries, 16 bytes.
    // Taking the table as 256 entries would look for them far past the end of the file.
    s.colorsUsed = 4;
    CDib dib;
    ASSERT_TRUE(dib.OpenMappedFile(Put("four.bmp", BmpWriter::Make(s, Palette4, Indexed)), TRUE));
    EXPECT_EQ(4, dib.GetColorEntries());
    MemoryDC mem(4, 4);
    ASSERT_TRUE(dib.Draw(mem.dc(), CPoint(0, 0), CSize(3, 2)));
    EXPECT_EQ(RGB(0, 0, 255), mem.Pixel(2, 0));
}

TEST_F(DibFiles, ReadOnlyFileLoads)
{
    CString path = Put("ro.bmp", BmpWriter::Make(BmpLayout{}, nullptr, TrueColour));
    // Opening for writing fails on a read-only file, so the load works only with read access
    // alone. The attribute is reset at the end because Windows refuses to delete a read-only file.
    ASSERT_TRUE(::SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
    CDib dib;
    EXPECT_TRUE(dib.OpenMappedFile(path, TRUE));
    EXPECT_EQ(CSize(3, 2), dib.GetSize());
    dib.Empty();
    EXPECT_EQ(CSize(0, 0), dib.GetSize());
    ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DibFiles, MappedFileStaysOpenUntilTheBitmapIsEmptied)
{
    CString path = Put("held.bmp", BmpWriter::Make(BmpLayout{}, nullptr, TrueColour));
    {
        // Lives in its own block so that its destructor, with no call to Empty, is what releases
        // the file before the second delete.
        CDib dib;
        ASSERT_TRUE(dib.OpenMappedFile(path, FALSE));
        EXPECT_FALSE(::DeleteFileA(path)); // not shared: held while attached
    }
    EXPECT_TRUE(::DeleteFileA(path));
}

TEST_F(DibFiles, MissingFileGivesNoMessage)
{
    CDib dib;
    EXPECT_FALSE(dib.OpenMappedFile(dir_ / "none.bmp", TRUE));
    EXPECT_FALSE(dib.HasHeader());
}

TEST_F(DibFiles, EmptyFileShowsItsMessage)
{
    MessageBoxScript boxes;
    boxes.Expect(IDS_DIB_EMPTY_FILE);
    CDib dib;
    // Windows cannot map a file of length 0, so this case has to be told apart from a file that
    // maps but holds no bitmap.
    EXPECT_FALSE(dib.OpenMappedFile(Put("empty.bmp", {}), TRUE));
    EXPECT_TRUE(boxes.Done());
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_STREQ("Empty bitmap file", boxes.Calls()[0].text);
}

TEST_F(DibFiles, FileThatIsNoBitmapShowsItsMessage)
{
    // A longer text, a file too short for the two-letter mark, and the mark's letters in the wrong
    // order.
    for (const char* text : {"Hej hopp, detta \xE4r ingen bild", "B", "MB"}) {
        MessageBoxScript boxes;
        boxes.Expect(IDS_DIB_INVALID_FILE);
        CDib dib;
        // strlen leaves out the closing zero, so "B" really makes a file of one byte.
        EXPECT_FALSE(dib.OpenMappedFile(Put("text.bmp", std::vector<BYTE>(text, text + strlen(text))), TRUE));
        EXPECT_TRUE(boxes.Done());
        EXPECT_STREQ("Invalid bitmap file", boxes.Calls().at(0).text);
    }
}

namespace {
// One damaged file: the layout to write, then how much of its end to drop. A cut of 0 means the
// header's own values are what is wrong.
struct BadHeader {
    const char* what;
    BmpLayout layout;
    int cut; // bytes removed from the end
};

// Applies one change to a default layout, so that a table entry can be written as a single
// expression. It takes a plain function pointer, so the lambdas given cannot capture anything.
BmpLayout Layout(void (*change)(BmpLayout&))
{
    BmpLayout s;
    change(s);
    return s;
}

// The default layout makes a file of 14 + 40 + 24 = 78 bytes, which the cuts count from: 30 leaves
// 34 bytes of the info header, and 40 + 24 leaves the file header alone. The cut masks come from a
// file of 54 + 12 + 4 = 70 bytes, where 8 fewer leaves two masks of three. Where tableEntries is
// set, the table written no longer follows the colours used field.
const BadHeader kBadHeaders[] = {
    {"124-byte info header", Layout([](BmpLayout& s) { s.infoSize = 124; }), 0},
    {"last pixel row cut off", BmpLayout{}, 1},
    {"header cut off", BmpLayout{}, 30},
    {"only the file header", BmpLayout{}, 40 + 24},
    {"colour table cut off", Layout([](BmpLayout& s) { s.bitCount = 8; }), 6 + 900},
    {"image size beyond the file", Layout([](BmpLayout& s) { s.sizeImage = 25; }), 0},
    {"image size far beyond the file", Layout([](BmpLayout& s) { s.sizeImage = 0xFFFFFFF0u; }), 0},
    {"colours used beyond 256", Layout([](BmpLayout& s) { s.bitCount = 8; s.colorsUsed = 100000; s.tableEntries = 4; }), 0},
    {"colours used beyond the file", Layout([](BmpLayout& s) { s.bitCount = 8; s.colorsUsed = 200; s.tableEntries = 4; }), 0},
    {"huge width", Layout([](BmpLayout& s) { s.width = 0x7FFFFFFF; s.height = 1; s.tableEntries = 0; }), 0},
    {"huge height", Layout([](BmpLayout& s) { s.height = -0x7FFFFFFF; s.width = 1; s.tableEntries = 0; }), 0},
    {"width 0", Layout([](BmpLayout& s) { s.width = 0; }), 0},
    {"height 0", Layout([](BmpLayout& s) { s.height = 0; }), 0},
    {"bit count 7", Layout([](BmpLayout& s) { s.bitCount = 7; s.tableEntries = 0; }), 0},
    {"compressed without its end mark", Layout([](BmpLayout& s) { s.bitCount = 8; s.compression = BI_RLE8; }), 0},
    {"compressed, the end mark past the image size",
     Layout([](BmpLayout& s) {
         s.bitCount = 8;
         s.compression = BI_RLE8;
         // Three pixels of index 1, end of row, three of index 2, end of row, then the end mark 0,
         // 1.
         s.pixels = {3, 1, 0, 0, 3, 2, 0, 0, 0, 1};
         // The stream has 10 bytes and the end mark is the last two, so a size of 8 leaves it
         // outside although the file holds it.
         s.sizeImage = 8;
     }), 0},
    {"compressed, literal pixels past the file",
     Layout([](BmpLayout& s) { s.bitCount = 4; s.compression = BI_RLE4; s.pixels = {0, 200, 0x12, 0x34}; }), 0},
    {"compressed, a move cut off", Layout([](BmpLayout& s) { s.bitCount = 8; s.compression = BI_RLE8; s.pixels = {0, 2, 1}; }), 0},
    {"run-length on 24 bits", Layout([](BmpLayout& s) { s.compression = BI_RLE8; s.pixels = {0, 1}; }), 0},
    {"JPEG inside", Layout([](BmpLayout& s) { s.compression = 4; }), 0},
    {"bit fields on 24 bits", Layout([](BmpLayout& s) { s.compression = BI_BITFIELDS; s.masks = {0xFF0000, 0xFF00, 0xFF}; }), 0},
    {"bit-field masks cut off",
     Layout([](BmpLayout& s) { s.bitCount = 32; s.width = 1; s.height = 1; s.compression = BI_BITFIELDS; s.masks = {0xFF0000, 0xFF00, 0xFF}; }),
     4 + 4},
};
}

TEST_F(DibFiles, RefusedHeaderShowsItsMessageButTheFileStaysAttached)
{
    for (const BadHeader& c : kBadHeaders) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes;
        // Make builds every row in memory and computes bitCount * width as an int, which
        // 0x7FFFFFFF would overflow. Such sizes are therefore written into the finished header of
        // a 1 by 1 picture.
        if (c.layout.width > 100 || c.layout.height > 100 || c.layout.height < -100) {
            BmpLayout small = c.layout;
            small.width = 1;
            small.height = 1;
            bytes = BmpWriter::Make(small);
            // The width field follows the 14-byte file header and the 4-byte info size, so it is
            // at 18 to 21 and the height at 22 to 25, lowest byte first. A height of -0x7FFFFFFF
            // goes in as 01 00 00 80.
            bytes[18] = BYTE(c.layout.width);
            bytes[19] = BYTE(c.layout.width >> 8);
            bytes[20] = BYTE(c.layout.width >> 16);
            bytes[21] = BYTE(c.layout.width >> 24);
            bytes[22] = BYTE(c.layout.height);
            bytes[23] = BYTE(c.layout.height >> 8);
            bytes[24] = BYTE(c.layout.height >> 16);
            bytes[25] = BYTE(c.layout.height >> 24);
        } else {
            bytes = BmpWriter::Make(c.layout);
        }
        bytes.resize(bytes.size() - size_t(c.cut));
        MessageBoxScript boxes;
        boxes.Expect(IDS_DIB_ATTACH_ERROR);
        // Made anew in each round, so the file is let go before the next Put writes the same name.
        CDib dib;
        // TRUE even though the header is refused: the result tells only that the file was opened
        // and taken for a bitmap. A caller has to ask HasHeader to know whether there is a
        // picture.
        EXPECT_TRUE(dib.OpenMappedFile(Put("bad.bmp", bytes), TRUE));
        EXPECT_TRUE(boxes.Done());
        EXPECT_FALSE(dib.HasHeader());
        EXPECT_FALSE(dib.HasPalette());
        EXPECT_EQ(CSize(0, 0), dib.GetSize());
        MemoryDC mem(4, 4);
        EXPECT_FALSE(dib.Draw(mem.dc(), CPoint(0, 0), CSize(4, 4)));
        EXPECT_EQ(0u, dib.ApplyPalette(mem.dc(), TRUE));
        // Still the white the DC began with, so the refused Draw painted nothing.
        EXPECT_EQ(RGB(255, 255, 255), mem.Pixel(1, 1));
    }
}

namespace {
// One picture and what it must look like. The test takes width and height from expected, so its
// rows must all be as long as the picture is wide.
struct DrawnCase {
    const char* what;
    BmpLayout layout;
    int colorEntries;
    std::vector<std::vector<COLORREF>> expected;  // rows from the top
};

// Builds a run-length picture whose stream goes into the file as given. Four colours used match
// the four distinct ones of Palette4, so the stream should use indexes 0 to 3 only.
BmpLayout Compressed(DWORD compression, int bitCount, int width, int height, std::vector<BYTE> stream,
                     bool sizeGiven = true)
{
    BmpLayout s;
    s.compression = compression;
    s.bitCount = bitCount;
    s.width = width;
    s.height = height;
    s.colorsUsed = 4;
    s.pixels = std::move(stream);
    // Read from s.pixels, because stream has been moved from by now. A 0 here leaves the reader to
    // find the length from the stream itself.
    s.sizeImage = sizeGiven ? DWORD(s.pixels.size()) : 0;
    return s;
}

// Builds a single row of 3 pixels. The row is written as given, so it must bring its own padding:
// three 16-bit pixels take 6 bytes and need 2 more.
BmpLayout Packed(DWORD compression, int bitCount, std::vector<DWORD> masks, std::vector<BYTE> row)
{
    BmpLayout s;
    s.compression = compression;
    s.bitCount = bitCount;
    s.width = 3;
    s.height = 1;
    s.masks = std::move(masks);
    s.pixels = std::move(row);
    return s;
}

const COLORREF kR = RGB(255, 0, 0), kG = RGB(0, 255, 0), kB = RGB(0, 0, 255), kD = RGB(10, 20, 30);
// RGB leaves the top byte 0, so no expected colour can equal this value.
const COLORREF kSkip = CLR_INVALID;  // not looked at
}

TEST_F(DibFiles, EveryPixelFormatThePlatformDrawsIsDrawn)
{
    // Multi-byte pixels are stored lowest byte first: 0x00, 0x7C is 0x7C00, full red with 5 bits
    // per colour, while 5-6-5 needs 0xF800. In the 32-bit rows blue comes first, so 0x33, 0x22,
    // 0x11 is RGB(0x11, 0x22, 0x33).
    const DrawnCase cases[] = {
        // Bottom row first: a run of two 0s and two 1s, then four literal pixels 2 3 2 3.
        {"run-length 8 bits",
         Compressed(BI_RLE8, 8, 4, 2, {2, 0, 2, 1, 0, 0, 0, 4, 2, 3, 2, 3, 0, 0, 0, 1}), 4,
         {{kB, kD, kB, kD}, {kR, kR, kG, kG}}},
        // The same without its size in the header: the stream's end mark gives it.
        {"run-length 8 bits, image size 0",
         Compressed(BI_RLE8, 8, 4, 2, {2, 0, 2, 1, 0, 0, 0, 4, 2, 3, 2, 3, 0, 0, 0, 1}, false), 4,
         {{kB, kD, kB, kD}, {kR, kR, kG, kG}}},
        // A run of 0 and 1 alternating, the end of the row, a move one pixel on, three literal
        // pixels 3 2 1; the pixel moved over is left alone.
        {"run-length 4 bits",
         Compressed(BI_RLE4, 4, 4, 2, {4, 0x01, 0, 0, 0, 2, 1, 0, 0, 3, 0x32, 0x10, 0, 1}), 4,
         {{kSkip, kD, kB, kG}, {kR, kG, kR, kG}}},
        {"16 bits, 5 per colour", Packed(BI_RGB, 16, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0}), 0, {{kR, kG, kB}}},
        {"16 bits, bit fields 5-6-5",
         Packed(BI_BITFIELDS, 16, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0}), 0,
         {{kR, kG, kB}}},
        {"32 bits",
         Packed(BI_RGB, 32, {}, {0x33, 0x22, 0x11, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}), 0,
         {{RGB(0x11, 0x22, 0x33), kR, kB}}},
        {"32 bits, bit fields",
         Packed(BI_BITFIELDS, 32, {0xFF0000, 0xFF00, 0xFF}, {0x33, 0x22, 0x11, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}), 0,
         {{RGB(0x11, 0x22, 0x33), kG, kR}}},
    };
    for (const DrawnCase& c : cases) {
        SCOPED_TRACE(c.what);
        CDib dib;
        // Palette4 matters only to the run-length cases. The 16-bit and 32-bit layouts imply no
        // table entries, so their pixels follow the header or the masks directly.
        ASSERT_TRUE(dib.OpenMappedFile(Put("f.bmp", BmpWriter::Make(c.layout, Palette4)), TRUE));
        ASSERT_TRUE(dib.HasHeader());
        EXPECT_EQ(c.colorEntries, dib.GetColorEntries());
        int height = int(c.expected.size()), width = int(c.expected[0].size());
        EXPECT_EQ(CSize(width, height), dib.GetSize());
        MemoryDC mem(8, 8);
        dib.ApplyPalette(mem.dc(), FALSE);
        ASSERT_TRUE(dib.Draw(mem.dc(), CPoint(1, 1), CSize(width, height)));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                COLORREF want = c.expected[size_t(y)][size_t(x)];
                if (want != kSkip) {
                    EXPECT_EQ(want, mem.Pixel(1 + x, 1 + y)) << x << "," << y;
                }
            }
        // Stretched, as a picture control draws it.
        MemoryDC big(16, 8);
        ASSERT_TRUE(dib.Draw(big.dc(), CPoint(0, 0), CSize(2 * width, 2 * height)));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                COLORREF want = c.expected[size_t(y)][size_t(x)];
                if (want != kSkip) {
                    // Looks at the lower right pixel of each 2 by 2 block: picture pixel (1, 0)
                    // covers columns 2 and 3 of rows 0 and 1, and (3, 1) is read.
                    EXPECT_EQ(want, big.Pixel(2 * x + 1, 2 * y + 1)) << "stretched " << x << "," << y;
                }
            }
    }
}

TEST_F(DibFiles, TrueColourBitmapWithAColourTableDrawsItsOwnPixels)
{
    BmpLayout s;
    // Puts 3 entries, 12 bytes, between header and pixels of a 24-bit file. The pixels then start
    // at 66 instead of 54, and a reader that ignored the table would draw its bytes as colours.
    s.colorsUsed = 3;
    CDib dib;
    ASSERT_TRUE(dib.OpenMappedFile(Put("table.bmp", BmpWriter::Make(s, Palette4, TrueColour)), TRUE));
    EXPECT_EQ(3, dib.GetColorEntries());
    EXPECT_TRUE(dib.HasPalette());
    MemoryDC mem(8, 8);
    ASSERT_TRUE(dib.Draw(mem.dc(), CPoint(0, 0), CSize(3, 2)));
    EXPECT_EQ(RGB(255, 0, 0), mem.Pixel(0, 0));
    EXPECT_EQ(RGB(200, 100, 50), mem.Pixel(1, 1));
    EXPECT_EQ(RGB(255, 255, 255), mem.Pixel(2, 1));
}

TEST_F(DibFiles, APictureWiderThanAnyPageIsRefusedEvenWhenTheFileHoldsIt)
{
    // One row of 2,147,483,616 one-bit pixels: 268,435,456 bytes, all in the (sparse) file.
    const long long width = 2147483616LL;
    BmpLayout s;
    s.bitCount = 1;
    s.width = 1;
    s.height = 1;
    std::vector<BYTE> head = BmpWriter::Make(s);
    // Keeps the headers and the two table entries of a 1-bit picture and drops the one row Make
    // wrote.
    head.resize(14 + 40 + 8);
    // Puts 0x7FFFFFE0 into the width field as E0 FF FF 7F. Adding 31 gives 2147483647, the highest
    // int, so rounding this width up to whole 32-bit units does not overflow.
    for (int i = 0; i < 4; ++i) head[size_t(18 + i)] = BYTE(UINT(width) >> (8 * i));
    CString path = Put("wide.bmp", head);
    {
        // Opened without sharing, so the handle has to be closed before the bitmap can open the
        // file.
        HANDLE f = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, f);
        LARGE_INTEGER end;
        // The row takes 67108863 units of 4 bytes, 268435452 bytes. Moving the end of the file
        // there makes room for it without writing any pixels.
        end.QuadPart = (long long)head.size() + (width + 31) / 32 * 4;
        ASSERT_TRUE(::SetFilePointerEx(f, end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(::SetEndOfFile(f));
        ::CloseHandle(f);
    }
    MessageBoxScript boxes;
    boxes.Expect(IDS_DIB_ATTACH_ERROR);
    CDib dib;
    EXPECT_TRUE(dib.OpenMappedFile(path, TRUE));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(dib.HasHeader());
    EXPECT_EQ(CSize(0, 0), dib.GetSize());
    // The refused file is still attached, so it is let go here to allow the delete that follows.
    dib.Empty();
    ::DeleteFileA(path);
}

TEST_F(DibFiles, ALaterLoadReplacesTheEarlierBitmap)
{
    BmpLayout pal;
    pal.bitCount = 8;
    CDib dib;
    ASSERT_TRUE(dib.OpenMappedFile(Put("a.bmp", BmpWriter::Make(pal, Palette4, Indexed)), FALSE));
    EXPECT_TRUE(dib.HasPalette());
    // Loaded into the same object without Empty in between, so the load itself must drop the old
    // palette and the old file.
    ASSERT_TRUE(dib.OpenMappedFile(Put("b.bmp", BmpWriter::Make(BmpLayout{}, nullptr, TrueColour)), FALSE));
    EXPECT_FALSE(dib.HasPalette());
    EXPECT_TRUE(::DeleteFileA(dir_ / "a.bmp")); // the first file was let go
}
