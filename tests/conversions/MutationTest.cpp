// Damaged outside input: thousands of randomly mutated converter scripts and BMP files (fixed
// seed). Each must be refused or used within its bounds; none may crash or read past the file.
#include <gtest/gtest.h>
#include <random>
#include "forms/ByteImage.h"
#include "forms/CDib.h"
#include "forms/ConverterList.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/conversions/BmpWriter.h"
#include "tests/conversions/CnvWriter.h"

namespace {
// Feeds damaged scripts and bitmaps to their readers. Each round copies an intact base, lets
// Mutate change it one to four times and passes it on: accepted input must then run or draw, and a
// refused script must leave the image alone. The seeds are fixed and mt19937's sequence is set by
// the standard, so a failing round can be repeated. Closing counts make sure that both outcomes
// really occurred.
const int kInteresting[] = {0, 1, -1, 7, 8, 9, 255, 256, 512, 513, 0x7FFFFFFF, int(0x80000000),
                            1048575, 1048576, 1048568, 65535, 65536, 40, 124};

// About half of the positions are chosen within the first hotZone bytes, where a header can be hit
// more often, and the rest anywhere in the file.
void Mutate(std::vector<BYTE>& bytes, std::mt19937& rng, size_t hotZone)
{
    int steps = 1 + int(rng() % 4);
    for (int i = 0; i < steps; ++i) {
        // An earlier step may have emptied the file. A zone of 1 then avoids a modulo by zero, and
        // the checks of at against the size skip the change.
        size_t zone = bytes.empty() ? 1 : (rng() % 2 ? std::min(hotZone, bytes.size()) : bytes.size());
        size_t at = rng() % zone;
        switch (rng() % 6) {
        case 0: // one byte anything
            if (at < bytes.size()) bytes[at] = BYTE(rng());
            break;
        case 1: // one bit
            if (at < bytes.size()) bytes[at] ^= BYTE(1u << (rng() % 8));
            break;
        case 2: { // a 32-bit field set to a value that sits on a limit
            int v = kInteresting[rng() % (sizeof kInteresting / sizeof kInteresting[0])];
            for (int k = 0; k < 4 && at + size_t(k) < bytes.size(); ++k) bytes[at + size_t(k)] = BYTE(UINT(v) >> (8 * k));
            break;
        }
        case 3: // cut off
            // The + 1 allows every length from 0 to the present one.
            bytes.resize(rng() % (bytes.size() + 1));
            break;
        case 4: // more bytes at the end
            for (int k = int(rng() % 16); k > 0; --k) bytes.push_back(BYTE(rng()));
            break;
        default: // a byte inserted or removed
            if (at < bytes.size()) {
                if (rng() % 2) bytes.insert(bytes.begin() + ptrdiff_t(at), BYTE(rng()));
                else bytes.erase(bytes.begin() + ptrdiff_t(at));
            }
            break;
        }
    }
}
}

TEST(Mutation, ConverterScriptsNeverCrashAndFailCleanly)
{
    TempDir dir;
    // The last copy ends exactly at the limit, 0xFFF00 + 256 = 0x100000, and the last bit copy
    // uses shift 7, the largest allowed, so a small change pushes either over.
    CnvWriter w("KD 375 v1.20", "Ostavik v2.01");
    w.Copy(0x10, 0x2010, 16)
        .Bits(0x20, 4, 0x2020, 0, 4)
        .If(0x30, 0x0F, 0x05)
        .And(0x31, 0xFF, 0xAA)
        .Then(0x2030, 0xF0, 0x03)
        .Copy(0xFFF00, 0x100, 256)
        .Bits(0x40, 0, 0x41, 7, 1)
        .End();
    const std::vector<BYTE> base = w.Bytes();
    std::mt19937 rng(0xC0FFEE);
    int accepted = 0, refused = 0;
    CString path = dir / "ConvertM.cnv";
    for (int round = 0; round < 3000; ++round) {
        std::vector<BYTE> bytes = base;
        Mutate(bytes, rng, bytes.size());
        ConverterScript parsed;
        ConverterCheck inMemory = ParseConverter(bytes.data(), bytes.size(), &parsed);
        if (round % 3 == 0) {
            // Through the file as the program reads it.
            ASSERT_TRUE(TempDir::WriteFile(path, bytes.data(), bytes.size()));
            ASSERT_EQ(int(inMemory), int(LoadConverterFile(path))) << "round " << round;
            // Accepted scripts would otherwise pile up in the global list.
            FreeConverters();
            ByteImage img;
            for (int a = 0; a < 0x50; ++a) img.At(a) = BYTE(a);
            BOOL ok = img.ApplyConverter(path);
            ASSERT_EQ(inMemory == ConverterCheck::Ok, bool(ok)) << "round " << round;
            if (!ok) {
                // A refused script may neither change nor enlarge the image.
                for (int a = 0; a < 0x50; ++a) ASSERT_EQ(a, img.At(a)) << "round " << round;
                ASSERT_EQ(65536, img.GetSize());
            }
            ASSERT_LE(img.GetSize(), ByteImage::kAddressLimit);
        }
        (inMemory == ConverterCheck::Ok ? accepted : refused)++;
    }
    // The loop must have exercised both outcomes.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

namespace {
COLORREF Grey(int i)
{
    return RGB(i, 255 - i, i / 2);
}

DWORD Stripes(int x, int y)
{
    // Varies along both axes: x = 4, y = 2 gives 148 + 22 = 170.
    return DWORD(x * 37 + y * 11) & 0xFF;
}
}

TEST(Mutation, BitmapsNeverCrashAndFailCleanly)
{
    TempDir dir;
    std::vector<std::vector<BYTE>> bases;
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        BmpLayout s;
        s.bitCount = bits;
        s.width = 5;
        s.height = 3;
        bases.push_back(BmpWriter::Make(s, Grey, Stripes));
    }
    BmpLayout used;
    used.bitCount = 8;
    used.colorsUsed = 5;
    bases.push_back(BmpWriter::Make(used, Grey, Stripes));
    // Run-length streams with runs, line ends, moves and literal pixels, and bit fields.
    BmpLayout rle8 = used;
    rle8.compression = BI_RLE8;
    // Three literal pixels 1, 2, 3 with a pad byte, line end, a move by 1 across and 0 along the
    // lines, a run of two pixels of 4, end of bitmap.
    rle8.pixels = {0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 2, 4, 0, 1};
    rle8.sizeImage = DWORD(rle8.pixels.size());
    bases.push_back(BmpWriter::Make(rle8, Grey));
    BmpLayout rle4 = rle8;
    rle4.bitCount = 4;
    rle4.compression = BI_RLE4;
    // Three literal pixels 1, 2, 3 packed in two bytes, line end, a run of three alternating 2, 1,
    // 2, end of bitmap.
    rle4.pixels = {0, 3, 0x12, 0x30, 0, 0, 3, 0x21, 0, 1};
    // Replaces the 16 copied from rle8, which does not fit this stream of 10 bytes.
    rle4.sizeImage = 0;
    bases.push_back(BmpWriter::Make(rle4, Grey));
    BmpLayout fields;
    fields.bitCount = 16;
    fields.width = 5;
    fields.height = 3;
    fields.compression = BI_BITFIELDS;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    // Five pixels of two bytes make 10, padded to rows of 12.
    fields.pixels.assign(12 * 3, 0x5A);
    bases.push_back(BmpWriter::Make(fields));

    int messages = 0, drawn = 0;
    SetMessageBoxHandler([&messages](const MessageBoxCall& call) {
        EXPECT_TRUE(call.id == IDS_DIB_EMPTY_FILE || call.id == IDS_DIB_INVALID_FILE || call.id == IDS_DIB_ATTACH_ERROR)
            << call.id;
        ++messages;
        return IDOK;
    });
    HDC dc = ::CreateCompatibleDC(nullptr);
    // A new memory DC holds a bitmap of a single pixel, so drawing needs this one selected.
    HBITMAP target = ::CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(dc, target);
    CDC cdc(dc);
    std::mt19937 rng(1234567);
    CString path = dir / "m.bmp";
    for (int round = 0; round < 3000; ++round) {
        std::vector<BYTE> bytes = bases[size_t(round) % bases.size()];
        // The hot zone covers the file header, the info header and the first 16 bytes after them.
        Mutate(bytes, rng, 14 + 40 + 16);
        ASSERT_TRUE(TempDir::WriteFile(path, bytes.data(), bytes.size()));
        // Declared inside the loop, so it is gone before the next round writes to the same path.
        CDib dib;
        if (dib.OpenMappedFile(path, TRUE) && dib.HasHeader()) {
            dib.ApplyPalette(&cdc, FALSE);
            // Whatever was accepted on opening must also draw; refusing it this late is a failure.
            ASSERT_TRUE(dib.Draw(&cdc, CPoint(0, 0), CSize(16, 16)));
            ++drawn;
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(target);
    ::DeleteDC(dc);
    // The handler above refers to the local messages and must be replaced before the test returns.
    InstallFailingMessageBoxHandler();
    EXPECT_GT(drawn, 100);
    EXPECT_GT(messages, 100);
}
