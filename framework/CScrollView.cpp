/*
 * Keeps a scroll position within the part of the content that does not fit the window, and keeps
 * the bars, the pixels and the drawing origin in step with it. Bar messages go through OnScroll to
 * ScrollToPosition, the one place that changes m_pos. New content sizes and window sizes go
 * through UpdateBars, which ends in the same call to pull the position back into range.
 */
#include "framework/CScrollView.h"
#include <algorithm>

void CScrollView::SetScrollSizes(int, SIZE total, SIZE page, SIZE line)
{
    m_total = total;
    m_page = page;
    m_line = line;
    UpdateBars();
}

CPoint CScrollView::GetMaxScrollPosition() const
{
    CRect client;
    // Without a window the client stays 0 by 0, so the limit is the whole content size.
    if (m_hWnd) GetClientRect(&client);
    return CPoint(std::max(0L, m_total.cx - client.Width()), std::max(0L, m_total.cy - client.Height()));
}

void CScrollView::ScrollToPosition(POINT p)
{
    CPoint max = GetMaxScrollPosition();
    CPoint to(std::clamp<LONG>(p.x, 0, max.x), std::clamp<LONG>(p.y, 0, max.y));
    if (to == m_pos) return;
    // The pixels move against the position: going from 0 to 30 gives -30, which shifts the picture
    // up or left.
    int dx = m_pos.x - to.x, dy = m_pos.y - to.y;
    m_pos = to;
    if (m_hWnd) {
        ::ScrollWindowEx(m_hWnd, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
        ::SetScrollPos(m_hWnd, SB_HORZ, m_pos.x, TRUE);
        ::SetScrollPos(m_hWnd, SB_VERT, m_pos.y, TRUE);
    }
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // The bar's range includes its last value. For a content of 500 and a client of 200, nMax is
    // 499 and the furthest thumb position 499 - 200 + 1 = 300, the same as GetMaxScrollPosition
    // gives.
    si.nMax = m_total.cx > 0 ? m_total.cx - 1 : 0;
    si.nPage = UINT(client.Width());
    si.nPos = m_pos.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = m_total.cy > 0 ? m_total.cy - 1 : 0;
    si.nPage = UINT(client.Height());
    si.nPos = m_pos.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    ScrollToPosition(m_pos); // keep the position inside the new range
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // A printed sheet must not be displaced by where the window happens to be scrolled.
    if (!dc->IsPrinting()) dc->SetViewportOrg(-m_pos.x, -m_pos.y);
    CView::OnPrepareDC(dc, info);
}

void CScrollView::OnScroll(int bar, int code)
{
    CRect client;
    GetClientRect(&client);
    bool horz = bar == SB_HORZ;
    LONG pos = horz ? m_pos.x : m_pos.y;
    // A page or line size of 0 means a default: the client size for a page, 10 for a line.
    LONG page = horz ? (m_page.cx ? m_page.cx : client.Width()) : (m_page.cy ? m_page.cy : client.Height());
    LONG line = horz ? (m_line.cx ? m_line.cx : 10) : (m_line.cy ? m_line.cy : 10);
    // The message itself carries only 16 bits of thumb position; nTrackPos has the full value.
    SCROLLINFO si = {sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, bar, &si);
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    // Past the last valid position on purpose; ScrollToPosition clamps it.
    case SB_BOTTOM: pos = horz ? m_total.cx : m_total.cy; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    default: return;
    }
    ScrollToPosition(horz ? CPoint(pos, m_pos.y) : CPoint(m_pos.x, pos));
}

LRESULT CScrollView::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wp)); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wp)); return 0;
    case WM_SIZE: {
        LRESULT r = CView::WindowProc(msg, wp, lp);
        UpdateBars();
        return r;
    }
    default: return CView::WindowProc(msg, wp, lp);
    }
}
