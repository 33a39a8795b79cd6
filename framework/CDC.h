// A device context: drawing calls on an HDC. A CDC made by Attach only refers to its HDC;
// one made by CreateCompatibleDC owns it and deletes it.
#pragma once
#include <windows.h>
#include "framework/CString.h"
#include "framework/CRect.h"

class CDC {
public:
    CDC() = default;
    explicit CDC(HDC hdc) : m_hDC(hdc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    BOOL Attach(HDC hdc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* other);
    BOOL DeleteDC();

    int DrawText(const CString& text, RECT* rect, UINT format) const
    {
        return ::DrawTextA(m_hDC, text, text.GetLength(), rect, format);
    }
    BOOL DrawEdge(RECT* rect, UINT edge, UINT flags) const { return ::DrawEdge(m_hDC, rect, edge, flags); }
    BOOL DrawFrameControl(RECT* rect, UINT type, UINT state) const
    {
        return ::DrawFrameControl(m_hDC, rect, type, state);
    }
    void DrawFocusRect(const RECT* rect) const { ::DrawFocusRect(m_hDC, rect); }
    // Fills with a colour without a brush, as the framework does (through the background colour).
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) const;
    void FillSolidRect(const RECT* rect, COLORREF colour) const
    {
        FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, colour);
    }
    CSize GetTextExtent(const CString& text) const;

    COLORREF SetTextColor(COLORREF c) const { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) const { return ::SetBkColor(m_hDC, c); }
    int SetBkMode(int mode) const { return ::SetBkMode(m_hDC, mode); }
    int GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }
    HGDIOBJ SelectObject(HGDIOBJ obj) const { return ::SelectObject(m_hDC, obj); }
    HPALETTE SelectPalette(HPALETTE pal, BOOL background) const { return ::SelectPalette(m_hDC, pal, background); }
    UINT RealizePalette() const { return ::RealizePalette(m_hDC); }
    int SetStretchBltMode(int mode) const { return ::SetStretchBltMode(m_hDC, mode); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, DWORD rop) const
    {
        return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL PatBlt(int x, int y, int cx, int cy, DWORD rop) const { return ::PatBlt(m_hDC, x, y, cx, cy, rop); }
    // Page coordinates onto client coordinates: the origin moves by minus the scroll position.
    BOOL SetViewportOrg(int x, int y) const { return ::SetViewportOrgEx(m_hDC, x, y, nullptr); }

private:
    bool owned_ = false;
};
