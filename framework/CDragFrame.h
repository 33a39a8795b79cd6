// The outline shown while a bar is dragged: four thin popup windows in a halftone pattern
// around a screen rectangle. Windows of their own need no drawing on the desktop, which a
// display without a window manager may not show above other windows.
#pragma once
#include <windows.h>
#include "framework/CRect.h"

class CDragFrame {
public:
    CDragFrame() = default;
    CDragFrame(const CDragFrame&) = delete;
    CDragFrame& operator=(const CDragFrame&) = delete;
    ~CDragFrame();

    // Outlines rect with edges thickness pixels wide.
    void Show(const CRect& rect, int thickness);
    void Hide();
    bool IsShown() const { return m_shown; }
    const CRect& GetRect() const { return m_rect; }
    int GetThickness() const { return m_thickness; }

private:
    bool Make();

    HWND m_edges[4] = {};
    CRect m_rect;
    int m_thickness = 0;
    bool m_shown = false;
};
