// One edge of a frame's client area where control bars dock: a row at the top or bottom, a
// column at the left or right. Each bar has a gripper before it: pressing it starts a drag,
// double-clicking it floats the bar.
#pragma once
#include <vector>
#include "framework/CBarHostWnd.h"
#include "framework/CRect.h"

class CFrameWnd;
class CControlBar;

class CDockBar : public CBarHostWnd {
public:
    // side: AFX_IDW_DOCKBAR_TOP, _LEFT, _RIGHT or _BOTTOM, also the window's id.
    CDockBar(CFrameWnd* frame, UINT side) : CBarHostWnd(frame), m_side(side) {}
    BOOL Create();
    UINT GetSide() const { return m_side; }
    bool IsHorizontal() const;
    const std::vector<CControlBar*>& GetBars() const { return m_bars; }
    void Insert(CControlBar* bar);
    void Remove(CControlBar* bar);
    // How deep the bar is from the frame's edge: 0 without a visible bar, unless it must keep
    // room for a child of its own (SetMinThickness).
    int CalcThickness() const;
    void SetMinThickness(int thickness) { m_minThickness = thickness; }
    // Places the dock bar at rect (frame client coordinates) and its bars inside it.
    void Layout(const CRect& rect);
    // The gripper before a bar, in the dock bar's client coordinates.
    CRect GripperRect(const CControlBar* bar) const;

    static constexpr int kGripper = 9;  // the gripper's band, before each bar
    static constexpr int kMargin = 2;   // around the bars, towards the frame's client area

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    CControlBar* BarAtGripper(POINT client) const;
    void PaintGrippers(HDC dc) const;

    UINT m_side;
    std::vector<CControlBar*> m_bars;
    int m_minThickness = 0;
};
