#include "forms/CDib.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include <vector>

namespace {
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

bool KnownBitCount(WORD bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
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
    if (h->biWidth <= 0 || h->biHeight == 0) throw DibError{"dimensions"};
    if (!KnownBitCount(h->biBitCount)) throw DibError{"bit count"};
    // Rows of the size computed below are what drawing reads: only uncompressed pixels.
    if (h->biCompression != BI_RGB) throw DibError{"compression"};
    long long entries = h->biClrUsed ? (long long)h->biClrUsed : DefaultColorEntries(h->biBitCount);
    if (entries > 256) throw DibError{"colour table"};
    unsigned long long tableBytes = (unsigned long long)entries * sizeof(RGBQUAD);
    unsigned long long left = available - sizeof(BITMAPINFOHEADER);
    if (tableBytes > left) throw DibError{"colour table cut off"};
    left -= tableBytes;
    unsigned long long height = h->biHeight < 0 ? 0ull - (unsigned long long)(long long)h->biHeight
                                                : (unsigned long long)h->biHeight;
    unsigned long long rowBytes = ((unsigned long long)h->biBitCount * (unsigned long long)h->biWidth + 31) / 32 * 4;
    unsigned long long rows = rowBytes * height;
    if (rows > left || h->biSizeImage > left) throw DibError{"pixels cut off"};

    header_ = h;
    colorEntries_ = int(entries);
    colorTable_ = reinterpret_cast<const RGBQUAD*>(data + sizeof(BITMAPINFOHEADER));
    image_ = data + sizeof(BITMAPINFOHEADER) + tableBytes;
    imageSize_ = h->biSizeImage ? h->biSizeImage : DWORD(rows);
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
    ::StretchDIBits(hdc, origin.x, origin.y, size.cx, size.cy, 0, 0, header_->biWidth, Height(), image_,
                    reinterpret_cast<const BITMAPINFO*>(header_), DIB_RGB_COLORS, SRCCOPY);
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
}

void CDib::Empty()
{
    ForgetHeader();
    if (view_) ::UnmapViewOfFile(view_);
    view_ = nullptr;
    mapping_.Close();
    file_.Close();
}
