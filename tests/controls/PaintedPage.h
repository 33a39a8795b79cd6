// The page view's painting of windowless controls, captured in a memory bitmap for pixel checks.
#pragma once
#include <windows.h>
#include "framework/CDC.h"
#include "framework/CRect.h"
#include "tests/common/TestPageView.h"

// Holds a single snapshot taken in the constructor; later changes to the controls need a new
// object.
class PaintedPage {
public:
    explicit PaintedPage(TestPageView& view, int width = 240, int height = 160)
    {
        HDC screen = ::GetDC(nullptr);
        dc_ = ::CreateCompatibleDC(screen);
        // Made from the screen DC, because a fresh memory DC is monochrome and would give a bitmap
        // without colours.
        bmp_ = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        // Kept for the destructor: a bitmap cannot be deleted while it is selected.
        old_ = ::SelectObject(dc_, bmp_);
        RECT all = {0, 0, width, height};
        ::FillRect(dc_, &all, ::GetSysColorBrush(COLOR_BTNFACE));
        CDC dc(dc_);
        view.Paint(dc);
    }
    ~PaintedPage()
    {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bmp_);
        ::DeleteDC(dc_);
    }
    // A copy would free the same handles twice.
    PaintedPage(const PaintedPage&) = delete;
    PaintedPage& operator=(const PaintedPage&) = delete;

    COLORREF Pixel(int x, int y) const { return ::GetPixel(dc_, x, y); }
    // Pixels in the area that differ from the background.
    int Ink(const CRect& area) const
    {
        // The right and bottom edges are excluded. Points outside the bitmap read as CLR_INVALID
        // and count as ink.
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Pixel(x, y) != ::GetSysColor(COLOR_BTNFACE)) ++n;
        return n;
    }

private:
    HDC dc_;
    HBITMAP bmp_;
    HGDIOBJ old_;
};
