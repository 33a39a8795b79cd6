/*
 * Reads a window's client area from the screen and counts the pixels that a full repaint changes.
 * Stale settles the windows, reads them, repaints window and children, settles again and compares
 * the second reading with the first. Settle pumps messages until the thread's queue is empty, or
 * reports a test failure after ten seconds.
 */
#include "tests/common/WindowPixels.h"
#include <gtest/gtest.h>

namespace WindowPixels {

std::vector<COLORREF> Read(HWND wnd, int& width, int& height)
{
    RECT r = {};
    ::GetClientRect(wnd, &r);
    width = r.right;
    height = r.bottom;
    std::vector<COLORREF> out;
    if (width <= 0 || height <= 0) return out;
    HDC dc = ::GetDCEx(wnd, nullptr, DCX_CACHE);  // children not clipped: they are read too
    HDC mem = ::CreateCompatibleDC(dc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so pixel (x, y) is found at y * width + x.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    ::GdiFlush();
    const DWORD* p = static_cast<const DWORD*>(bits);
    // Rows of 32-bit pixels have no padding, so the bitmap is one run of width * height values.
    out.assign(p, p + size_t(width) * size_t(height));
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(wnd, dc);
    return out;
}

int Stale(HWND wnd, const std::function<void()>& settle)
{
    settle();
    int w = 0, h = 0;
    std::vector<COLORREF> shown = Read(wnd, w, h);
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    settle();
    std::vector<COLORREF> whole = Read(wnd, w, h);
    // Two empty readings would compare as equal, so a window without pixels must be told apart
    // before counting.
    if (shown.size() != whole.size() || whole.empty()) return -1;
    int differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != whole[i];
    return differ;
}
}

void WindowPixels::Settle(const std::function<void()>& pump)
{
    // Done once the thread has nothing left to do: every message handled, every pending paint
    // painted. The limit only turns a window that never stops asking into a failure.
    const DWORD start = ::GetTickCount();
    do {
        pump();
        // The high word tells what is still in the queue; QS_ALLINPUT includes pending paints.
        if (HIWORD(::GetQueueStatus(QS_ALLINPUT)) == 0) return;
    } while (::GetTickCount() - start < 10000);
    ADD_FAILURE() << "the windows never stopped asking to be handled or painted";
}
