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
    if (m_brush) ::DeleteObject(m_brush);
    if (m_pattern) ::DeleteObject(m_pattern);
}

bool CDragFrame::Make()
{
    if (m_edges[0]) return true;
    static const bool registered = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = EdgeProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KalvroDragEdge";
        return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) return false;
    // Every other pixel dark: the outline shows on light and dark backgrounds alike.
    static const WORD halftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    m_pattern = ::CreateBitmap(8, 8, 1, 1, halftone);
    m_brush = m_pattern ? ::CreatePatternBrush(m_pattern) : nullptr;
    if (!m_brush) return false;
    for (HWND& e : m_edges) {
        e = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, "KalvroDragEdge", "", WS_POPUP,
                              0, 0, 1, 1, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        if (!e) return false;
        ::SetClassLongPtrA(e, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(m_brush));
    }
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
