#include "framework/CDragFrame.h"

namespace {
LRESULT CALLBACK EdgeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The outline is no target of the mouse: what lies under it keeps the messages.
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    return ::DefWindowProcA(hwnd, msg, wp, lp);
}
}

CDragFrame::~CDragFrame()
{
    for (HWND& e : m_edges)
        if (e) ::DestroyWindow(e);
}

bool CDragFrame::Make()
{
    // One class for every outline, painted by one halftone brush that lives as long as the
    // program: every other pixel dark, so the outline shows on light and dark backgrounds alike.
    static const bool registered = [] {
        static const WORD halftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        static const HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, halftone);
        static const HBRUSH brush = pattern ? ::CreatePatternBrush(pattern) : nullptr;
        if (!brush) return false;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = EdgeProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hbrBackground = brush;
        wc.lpszClassName = "KalvroDragEdge";
        return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) return false;
    // Edges made before a failure are kept for the next try.
    for (HWND& e : m_edges)
        if (!e && !(e = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "KalvroDragEdge", "",
                                          WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, ::GetModuleHandleA(nullptr),
                                          nullptr)))
            return false;
    return true;
}

void CDragFrame::Show(const CRect& rect, int thickness)
{
    if (m_shown && rect == m_rect && thickness == m_thickness) return;
    if (!Make()) return;
    m_rect = rect;
    m_thickness = thickness;
    m_shown = true;
    const int t = thickness;
    const CRect edges[4] = {
        CRect(rect.left, rect.top, rect.right, rect.top + t),
        CRect(rect.left, rect.bottom - t, rect.right, rect.bottom),
        CRect(rect.left, rect.top + t, rect.left + t, rect.bottom - t),
        CRect(rect.right - t, rect.top + t, rect.right, rect.bottom - t),
    };
    for (int i = 0; i < 4; ++i)
        ::SetWindowPos(m_edges[i], HWND_TOPMOST, edges[i].left, edges[i].top, edges[i].Width(), edges[i].Height(),
                       SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CDragFrame::Hide()
{
    if (!m_shown) return;
    m_shown = false;
    for (HWND e : m_edges)
        if (e) ::ShowWindow(e, SW_HIDE);
}
