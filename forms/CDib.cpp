#include "forms/CDib.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include <vector>

namespace {
// No page is wider or higher than the platform's drawing coordinates reach (27 bits).
const long long kMostSide = (1LL << 27) - 1;
// The platform works out a row's bits and the unpacked pixels in 32-bit integers.
const long long kMostPlatformBytes = 0x7FFFFFFF;
// Bit-field bitmaps carry three colour masks in front of their colour table.
const size_t kBitFieldMasks = 3 * sizeof(DWORD);

// Colour-table entries when the header does not say: one per colour of 1, 4 and 8 bits.
int DefaultColorEntries(WORD bitCount)
{
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The pixel formats the platform draws. Others cannot be drawn, and how many bytes the platform
// would read of them cannot be known, so they are refused.
bool DrawableFormat(DWORD compression, WORD bitCount)
{
    switch (compression) {
    case BI_RGB:
        return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case BI_RLE8: return bitCount == 8;
    case BI_RLE4: return bitCount == 4;
    case BI_BITFIELDS: return bitCount == 16 || bitCount == 32;
    default: return false;
    }
}

// Walks a run-length stream as the platform unpacks it: the bytes up to and including its end
// mark, or 0 when the mark does not lie within size bytes.
size_t RunLengthSize(const BYTE* p, size_t size, bool fourBit)
{
    size_t i = 0;
    while (size - i >= 2) {
        BYTE count = p[i], code = p[i + 1];
        i += 2;
        if (count != 0 || code == 0) continue;  // a run, or the end of a line
        if (code == 1) return i;                // the end of the bitmap
        size_t skip = code == 2 ? 2 : fourBit ? (size_t(code) + 1) / 2 : size_t(code);  // a move, or literal pixels
        skip = (skip + 1) & ~size_t(1);         // literal pixels are padded to a word
        if (skip > size - i) return 0;
        i += skip;
    }
    return 0;
}
}

BOOL CDib::OpenMappedFile(const char* path, BOOL share)
{
    Empty();
    // Read access is all a picture needs, so read-only files load too.
    CHandle file(::CreateFileA(path, GENERIC_READ, share ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return FALSE;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.Get(), &size)) return FALSE;
    CHandle mapping(::CreateFileMappingA(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping.IsValid() || size.QuadPart == 0) {
        AfxMessageBox(IDS_DIB_EMPTY_FILE, MB_OK);
        return FALSE;
    }
    const void* view = ::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0);
    if (!view) return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(view);
    size_t fileSize = size_t(size.QuadPart);
    if (fileSize < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        AfxMessageBox(IDS_DIB_INVALID_FILE, MB_OK);
        ::UnmapViewOfFile(view);
        return FALSE;
    }
    // A refused header leaves the bitmap without one; the file still counts as loaded.
    AttachMemory(bytes + (fileSize > kFileHeaderSize ? kFileHeaderSize : fileSize),
                 fileSize > kFileHeaderSize ? fileSize - kFileHeaderSize : 0);
    file_ = std::move(file);
    mapping_ = std::move(mapping);
    view_ = view;
    return TRUE;
}

BOOL CDib::AttachMemory(const BYTE* data, size_t available)
{
    ForgetHeader();
    try {
        TakeHeader(data, available);
    } catch (const DibError&) {
        ForgetHeader();
        AfxMessageBox(IDS_DIB_ATTACH_ERROR, MB_OK);
        return FALSE;
    }
    MakePalette();
    return TRUE;
}

void CDib::TakeHeader(const BYTE* data, size_t available)
{
    if (available < sizeof(BITMAPINFOHEADER)) throw DibError{"header cut off"};
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(data);
    if (h->biSize != sizeof(BITMAPINFOHEADER)) throw DibError{"header size"};
    long long width = h->biWidth;
    long long height = h->biHeight < 0 ? -(long long)h->biHeight : (long long)h->biHeight;
    if (width <= 0 || height == 0) throw DibError{"dimensions"};
    if (width > kMostSide || height > kMostSide) throw DibError{"larger than any page"};
    if (!DrawableFormat(h->biCompression, h->biBitCount)) throw DibError{"pixel format"};
    long long rowBits = (long long)h->biBitCount * width;
    long long rowBytes = (rowBits + 31) / 32 * 4;
    if (rowBits + 31 > kMostPlatformBytes || rowBytes * height > kMostPlatformBytes) throw DibError{"too many pixels"};
    unsigned long long rows = (unsigned long long)(rowBytes * height);

    size_t masks = h->biCompression == BI_BITFIELDS ? kBitFieldMasks : 0;
    unsigned long long entries = h->biClrUsed ? h->biClrUsed : (unsigned long long)DefaultColorEntries(h->biBitCount);
    unsigned long long tableBytes = masks + entries * sizeof(RGBQUAD);
    unsigned long long left = available - sizeof(BITMAPINFOHEADER);
    if (tableBytes > left) throw DibError{"colour table cut off"};
    // A logical palette holds at most 65535 entries.
    if (entries > 0xFFFF) throw DibError{"colour table"};
    left -= tableBytes;
    const BYTE* pixels = data + sizeof(BITMAPINFOHEADER) + tableBytes;
    if (h->biSizeImage > left) throw DibError{"pixels cut off"};
    size_t packed = 0;
    if (h->biCompression == BI_RLE8 || h->biCompression == BI_RLE4) {
        packed = RunLengthSize(pixels, size_t(h->biSizeImage ? h->biSizeImage : left), h->biCompression == BI_RLE4);
        if (packed == 0) throw DibError{"pixels cut off"};
    } else if (rows > left) {
        throw DibError{"pixels cut off"};
    }

    header_ = h;
    colorEntries_ = int(entries);
    colorTable_ = reinterpret_cast<const RGBQUAD*>(data + sizeof(BITMAPINFOHEADER) + masks);
    image_ = pixels;
    imageSize_ = h->biSizeImage ? h->biSizeImage : DWORD(rows);
    // The platform unpacks a stream only when the header gives its size: a stream that leaves it
    // 0 is drawn with a copy of the header and table that does.
    if (packed && !h->biSizeImage) {
        drawInfo_.assign(data, data + sizeof(BITMAPINFOHEADER) + tableBytes);
        reinterpret_cast<BITMAPINFOHEADER*>(drawInfo_.data())->biSizeImage = DWORD(packed);
    }
}

void CDib::MakePalette()
{
    if (colorEntries_ == 0) return;
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(colorEntries_));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = WORD(colorEntries_);
    for (int i = 0; i < colorEntries_; ++i) {
        lp->palPalEntry[i].peRed = colorTable_[i].rgbRed;
        lp->palPalEntry[i].peGreen = colorTable_[i].rgbGreen;
        lp->palPalEntry[i].peBlue = colorTable_[i].rgbBlue;
        lp->palPalEntry[i].peFlags = 0;
    }
    palette_.Attach(::CreatePalette(lp));
}

int CDib::Height() const
{
    // A negative height marks rows stored top-down; the picture is as high either way.
    return header_->biHeight < 0 ? -header_->biHeight : header_->biHeight;
}

CSize CDib::GetSize() const
{
    return header_ ? CSize(header_->biWidth, Height()) : CSize(0, 0);
}

BOOL CDib::Draw(CDC* dc, CPoint origin, CSize size)
{
    if (!header_ || !dc) return FALSE;
    HDC hdc = dc->GetSafeHdc();
    if (palette_.IsValid()) ::SelectPalette(hdc, Palette(), TRUE);
    ::SetStretchBltMode(hdc, COLORONCOLOR);
    const void* info = drawInfo_.empty() ? static_cast<const void*>(header_) : drawInfo_.data();
    ::StretchDIBits(hdc, origin.x, origin.y, size.cx, size.cy, 0, 0, header_->biWidth, Height(), image_,
                    static_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, SRCCOPY);
    return TRUE;
}

UINT CDib::ApplyPalette(CDC* dc, BOOL background)
{
    if (!palette_.IsValid() || !dc) return 0;
    ::SelectPalette(dc->GetSafeHdc(), Palette(), background);
    return ::RealizePalette(dc->GetSafeHdc());
}

void CDib::ForgetHeader()
{
    palette_.DeleteObject();
    header_ = nullptr;
    colorTable_ = nullptr;
    image_ = nullptr;
    imageSize_ = 0;
    colorEntries_ = 0;
    drawInfo_.clear();
}

void CDib::Empty()
{
    ForgetHeader();
    if (view_) ::UnmapViewOfFile(view_);
    view_ = nullptr;
    mapping_.Close();
    file_.Close();
}
