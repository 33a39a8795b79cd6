/*
 * Plays an image strip on a window timer: Start sets the timer, each tick in WindowProc advances
 * frame and invalidates the window, and WM_PAINT draws that frame. The running flag makes repeated
 * Start or Stop calls harmless.
 */
#include "shell/AnimateWnd.h"
#include "framework/CDC.h"
#include "res/resource.h"

AnimateWnd::AnimateWnd()
{
    images.Create(IDB_ANIMATE, 25, 0, RGB(192, 192, 192));
    images.SetBkColor(::GetSysColor(COLOR_BTNFACE));
}

void AnimateWnd::Start()
{
    if (running || images.GetImageCount() < 1) return;
    frame = 1;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::SetTimer(m_hWnd, kTimerId, kTimerMs, nullptr);
    running = TRUE;
}

void AnimateWnd::Stop()
{
    if (!running) return;
    ::KillTimer(m_hWnd, kTimerId);
    running = FALSE;
    frame = 0;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

LRESULT AnimateWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_TIMER:
        if (wp != kTimerId) break;
        // Wraps to 1, as 0 is the idle picture: four images run 1, 2, 3, 1.
        if (++frame >= images.GetImageCount()) frame = 1;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        // With a single image Start leaves frame at 1, past the end.
        if (frame >= images.GetImageCount()) frame = 0;
        images.Draw(dc, frame, CPoint(0, 0), ILD_NORMAL);
        return 0;
    }
    default:
        break;
    }
    return CStatic::WindowProc(msg, wp, lp);
}
