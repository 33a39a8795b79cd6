/*
 * Registers the window class of bar hosts and sends their WM_COMMAND and WM_NOTIFY to the frame,
 * returning its result.
 */
#include "framework/CBarHostWnd.h"
#include "framework/CFrameWnd.h"

bool CBarHostWnd::RegisterHostClass(const char* className)
{
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // Windows expects a system colour index plus one here.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    return RegisterOwnClass(wc) != FALSE;
}

LRESULT CBarHostWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND || msg == WM_NOTIFY) return ::SendMessageA(m_frame->m_hWnd, msg, wp, lp);
    return CWnd::WindowProc(msg, wp, lp);
}
