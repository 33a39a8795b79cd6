// Owns one GDI object and deletes it once; move-only. CPen, CBrush, CFont, CBitmap name its uses.
#pragma once
#include <windows.h>
#include <utility>

// Holds a GDI handle and deletes it on destruction, replacement or move assignment. The derived
// classes create their object, hand it to Attach and convert to the typed handle. A move empties
// the source, so two wrappers don't delete the same object.
class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(HGDIOBJ h) : h_(h) {}
    CGdiObject(CGdiObject&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    CGdiObject& operator=(CGdiObject&& o) noexcept
    {
        // Without the self check, moving an object onto itself would delete its own handle.
        if (this != &o) { DeleteObject(); h_ = std::exchange(o.h_, nullptr); }
        return *this;
    }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ GetSafeHandle() const { return h_; }
    bool IsValid() const { return h_ != nullptr; }
    void Attach(HGDIOBJ h) { DeleteObject(); h_ = h; }
    // The caller now has to delete the handle.
    HGDIOBJ Detach() { return std::exchange(h_, nullptr); }
    void DeleteObject()
    {
        if (h_) ::DeleteObject(h_);
        h_ = nullptr;
    }

protected:
    HGDIOBJ h_ = nullptr;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { Attach(::CreatePen(style, width, color)); }
    operator HPEN() const { return static_cast<HPEN>(h_); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { Attach(::CreateSolidBrush(color)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(h_); }
};

class CFont : public CGdiObject {
public:
    // The new font is created before Attach deletes the old one; if creation fails, the old one
    // still goes and the object is empty.
    BOOL CreateFontIndirect(const LOGFONTA* lf) { Attach(::CreateFontIndirectA(lf)); return h_ != nullptr; }
    operator HFONT() const { return static_cast<HFONT>(h_); }
};

class CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT id)
    {
        Attach(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
        return h_ != nullptr;
    }
    // The bitmap takes its colour format from dc; a new memory DC holds a monochrome bitmap and
    // gives a monochrome one.
    BOOL CreateCompatibleBitmap(HDC dc, int w, int h) { Attach(::CreateCompatibleBitmap(dc, w, h)); return h_ != nullptr; }
    operator HBITMAP() const { return static_cast<HBITMAP>(h_); }
};
