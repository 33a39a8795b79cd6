// A device context the caller already has; does not own it. CPaintDC, CClientDC and CMemDC own theirs.
#pragma once
#include <windows.h>
#include "framework/CRect.h"
#include "framework/CString.h"

// Thin forwarding layer over GDI calls. The base class only borrows its handle, while the derived
// classes get one in their constructor and give it back in their destructor by the call that
// matches how they got it.
class CDC {
public:
    CDC() = default;
    explicit CDC(HDC dc) : m_hDC(dc) {}
    // A copy of a derived object would end or release the same handle a second time.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    HDC m_hDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    bool m_bPrinting = false;
    BOOL IsPrinting() const { return m_bPrinting; }

    HGDIOBJ SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    BOOL TextOut(int x, int y, const CString& s) { return ::TextOutA(m_hDC, x, y, s, s.GetLength()); }
    int DrawText(const CString& s, RECT* r, UINT format) { return ::DrawTextA(m_hDC, s, s.GetLength(), r, format); }
    CSize GetTextExtent(const CString& s) const
    {
        SIZE sz = {0, 0};
        ::GetTextExtentPoint32A(m_hDC, s, s.GetLength(), &sz);
        return CSize(sz);
    }
    // An opaque text call with no characters paints just the background, so the fill needs no
    // brush. The background colour is put back afterwards, because later text drawing on this
    // context depends on it.
    void FillSolidRect(const RECT& r, COLORREF c)
    {
        COLORREF old = ::SetBkColor(m_hDC, c);
        ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
        ::SetBkColor(m_hDC, old);
    }
    BOOL Rectangle(const RECT& r) { return ::Rectangle(m_hDC, r.left, r.top, r.right, r.bottom); }
    BOOL MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL DrawEdge(RECT* r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
    BOOL DrawFrameControl(RECT* r, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, r, type, state); }
    BOOL BitBlt(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, w, h, src, sx, sy, rop);
    }
    // Returns the previous origin, so that a caller can restore it after drawing with a shifted
    // one.
    CPoint SetViewportOrg(int x, int y)
    {
        POINT old = {0, 0};
        ::SetViewportOrgEx(m_hDC, x, y, &old);
        return CPoint(old);
    }
    CPoint GetViewportOrg() const
    {
        POINT p = {0, 0};
        ::GetViewportOrgEx(m_hDC, &p);
        return CPoint(p);
    }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetClipBox(RECT* r) const { return ::GetClipBox(m_hDC, r); }
};

class CPaintDC : public CDC {
public:
    // BeginPaint also validates the update region, so construct this only while handling WM_PAINT,
    // and once per message.
    explicit CPaintDC(HWND wnd) : wnd_(wnd) { m_hDC = ::BeginPaint(wnd, &m_ps); }
    ~CPaintDC() override { ::EndPaint(wnd_, &m_ps); }
    PAINTSTRUCT m_ps;

private:
    HWND wnd_;
};

// For drawing outside WM_PAINT. The destructor passes m_hDC to ReleaseDC, so the handle must stay
// unchanged while the object lives.
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND wnd) : wnd_(wnd) { m_hDC = ::GetDC(wnd); }
    ~CClientDC() override { ::ReleaseDC(wnd_, m_hDC); }

private:
    HWND wnd_;
};

// A memory DC compatible with another; deleted with the object.
class CMemDC : public CDC {
public:
    // A new memory context holds a one-pixel monochrome bitmap; select a real bitmap before
    // drawing, and select the old one back before this object goes.
    explicit CMemDC(HDC compatibleWith) { m_hDC = ::CreateCompatibleDC(compatibleWith); }
    ~CMemDC() override { if (m_hDC) ::DeleteDC(m_hDC); }
};
