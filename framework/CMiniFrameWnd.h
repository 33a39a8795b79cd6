// The small tool window a floating control bar lives in, owned by the frame. Its caption drags
// the bar (to dock it or move it), a double-click on the caption docks the bar again, and
// closing it hides the bar.
#pragma once
#include "framework/CBarHostWnd.h"
#include "framework/CRect.h"

class CFrameWnd;
class CControlBar;

class CMiniFrameWnd : public CBarHostWnd {
public:
    CMiniFrameWnd(CFrameWnd* frame, CControlBar* bar) : CBarHostWnd(frame), m_bar(bar) {}
    BOOL Create();
    // The window rectangle (screen) that gives the bar a client area of its floating size.
    static CRect WindowRectFor(CControlBar* bar, POINT topLeft);
    // Fits the window around the bar at topLeft (screen); shows it when show is set.
    void Place(POINT topLeft, bool show);

    static const DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    static const DWORD kExStyle = WS_EX_TOOLWINDOW;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    CControlBar* m_bar;
};
