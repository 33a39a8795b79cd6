// A device-independent bitmap used in place from a read-only mapping of its BMP file, drawn
// stretched into a rectangle with a palette made from its colour table. The file stays mapped
// while the bitmap exists.
//
// A BMP file is outside input: the info header, colour masks, colour table and pixel data
// (a compressed stream up to its end mark) are checked against the mapped file's size before
// anything reads them. A picture larger than any page, or in a pixel format the platform does not
// draw, is refused too; a refused header leaves an empty bitmap.
#pragma once
#include <windows.h>
#include <vector>
#include "framework/CDC.h"
#include "framework/CGdiObject.h"
#include "framework/CHandle.h"
#include "framework/CPoint.h"
#include "framework/CSize.h"

// Thrown when an info header cannot be used; never leaves CDib.
struct DibError {
    const char* what;
};

class CDib {
public:
    CDib() = default;
    virtual ~CDib() { Empty(); }
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // TRUE when the file is attached. A file that cannot be opened answers FALSE quietly; an empty
    // file and one that is no bitmap show a message. A file whose info header is refused shows
    // "AttachMemory error" and stays attached without a header (TRUE), so it draws nothing.
    BOOL OpenMappedFile(const char* path, BOOL share);
    // Width and height in pixels, whichever way the rows are stored; (0, 0) without a header.
    CSize GetSize() const;
    // The whole bitmap stretched into the rectangle; FALSE without a header.
    BOOL Draw(CDC* dc, CPoint origin, CSize size);
    // Selects and realises the palette; the number of entries realised, 0 without a palette.
    UINT ApplyPalette(CDC* dc, BOOL background);
    void Empty();

    bool HasHeader() const { return header_ != nullptr; }
    bool HasPalette() const { return palette_.IsValid(); }
    DWORD GetImageSize() const { return imageSize_; }
    int GetColorEntries() const { return colorEntries_; }

private:
    static const size_t kFileHeaderSize = 14;

    // Takes the info header at data, of which available bytes lie in the file.
    BOOL AttachMemory(const BYTE* data, size_t available);
    // Throws DibError when the header or what it describes does not fit.
    void TakeHeader(const BYTE* data, size_t available);
    void MakePalette();
    // Rows in the pixel data; only with a header.
    int Height() const;
    void ForgetHeader();
    HPALETTE Palette() const { return HPALETTE(palette_.GetSafeHandle()); }

    const BITMAPINFOHEADER* header_ = nullptr;
    const RGBQUAD* colorTable_ = nullptr;
    const BYTE* image_ = nullptr;
    DWORD imageSize_ = 0;
    int colorEntries_ = 0;
    std::vector<BYTE> drawInfo_;  // header and colour table with the stream's size, when the file leaves it 0
    CHandle file_;
    CHandle mapping_;
    const void* view_ = nullptr;
    CGdiObject palette_;
};
