/*
 * Adds construction, measuring, moving and comparison to the Win32 RECT without adding data, so
 * the API can fill it directly. Right and bottom are exclusive edges throughout: width is right
 * minus left, and neighbours that share an edge do not overlap. The changing methods work in place
 * and do not reorder swapped edges, which is left to NormalizeRect.
 */
#pragma once
#include <windows.h>
#include "framework/CPoint.h"
#include "framework/CSize.h"

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    CRect(POINT p, SIZE s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Swapped edges count as empty too, whereas IsRectNull wants all four at zero: 5,5,5,5 is
    // empty but not null.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return !left && !top && !right && !bottom; }
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Moved, never resized, to lie inside area as far as it fits; the top-left corner wins.
    void MoveInside(const RECT& area)
    {
        int dx = 0, dy = 0;
        if (right > area.right) dx = area.right - right;
        // Tested with the first shift included, so the left edge wins. In an area from 0 to 100, a
        // span 90 to 230 first gets dx -130, which would put left at -40; dx becomes -90 and the
        // span ends at 0 to 140.
        if (left + dx < area.left) dx = area.left - left;
        if (bottom > area.bottom) dy = area.bottom - bottom;
        if (top + dy < area.top) dy = area.top - top;
        OffsetRect(dx, dy);
    }
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect()
    {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    // Without overlap the result is FALSE and this rectangle becomes all zero. The :: is needed
    // because the member hides the API function of the same name.
    BOOL IntersectRect(const RECT& a, const RECT& b) { return ::IntersectRect(this, &a, &b); }
    BOOL UnionRect(const RECT& a, const RECT& b) { return ::UnionRect(this, &a, &b); }
    bool operator==(const RECT& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const RECT& o) const { return !(*this == o); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
