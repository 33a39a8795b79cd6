#include "framework/CControlBar.h"

int CControlBar::GetBarHeight() const
{
    if (!m_hWnd || !IsWindowVisible()) return 0;
    RECT r;
    GetWindowRect(&r);
    return r.bottom - r.top;
}
