// A bar along an edge of a frame (toolbar, status bar): the frame lays it out. A bar that allows
// docking lives in one of the frame's dock bars or floats in a tool window of its own.
#pragma once
#include "framework/CWnd.h"
#include "framework/CSize.h"
#include "framework/AfxIds.h"
#include <optional>

class CDockBar;
class CMiniFrameWnd;

class CControlBar : public CWnd {
public:
    DWORD GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(DWORD style) { m_barStyle = style; }
    // The sides (CBRS_ALIGN_*) the bar may be docked on.
    void EnableDocking(DWORD align) { m_dockAlign = align; }
    DWORD GetDockingAlign() const { return m_dockAlign; }
    bool IsAtBottom() const { return (m_barStyle & CBRS_ALIGN_BOTTOM) != 0; }
    // The bar's height for the frame's layout, when it is not in a dock bar.
    virtual int GetBarHeight() const;
    // The size the bar takes docked in a row (horizontal) or in a column.
    virtual CSize CalcFixedLayout(bool horizontal);
    // The size of the bar in its floating window.
    virtual CSize CalcFloatingLayout() { return CalcFixedLayout(true); }
    // The bar lays itself out as a row or as a column.
    virtual void SetVertical(bool vertical) {}
    // The frame asks the bar to bring its items up to date while idle.
    virtual void OnUpdateCmdUI(class CFrameWnd* frame) {}

    // Shown where it is: in its dock bar, or its floating window shown (or taken away only while
    // the frame is minimised).
    bool IsVisible() const;
    bool IsFloating() const { return m_floating; }
    CDockBar* GetDockBar() const { return m_dockBar; }
    CMiniFrameWnd* GetFloatingFrame() const { return m_floatFrame; }
    // The dock bar it was last docked in (AFX_IDW_DOCKBAR_*).

protected:
    DWORD m_barStyle = 0;
    DWORD m_dockAlign = 0;

private:
    friend class CFrameWnd;
    CDockBar* m_dockBar = nullptr;
    CMiniFrameWnd* m_floatFrame = nullptr;  // made on the first float, owned by the frame
    bool m_floating = false;
    UINT m_lastDockSide = AFX_IDW_DOCKBAR_TOP;
    std::optional<POINT> m_floatPos;  // the floating window's last top-left (screen)
    bool m_hiddenWithFrame = false;  // its floating window taken away while the frame is minimised
};
