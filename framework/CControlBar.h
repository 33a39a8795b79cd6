// A bar along an edge of a frame (toolbar, status bar): the frame lays it out.
#pragma once
#include "framework/CWnd.h"
#include "framework/AfxIds.h"

class CControlBar : public CWnd {
public:
    DWORD GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(DWORD style) { m_barStyle = style; }
    void EnableDocking(DWORD align) { m_dockAlign = align; }
    bool IsAtBottom() const { return (m_barStyle & CBRS_ALIGN_BOTTOM) != 0; }
    // The bar's height for the frame's layout.
    virtual int GetBarHeight() const;
    // The frame asks the bar to bring its items up to date while idle.
    virtual void OnUpdateCmdUI(class CFrameWnd* frame) {}

protected:
    DWORD m_barStyle = 0;
    DWORD m_dockAlign = 0;
};
