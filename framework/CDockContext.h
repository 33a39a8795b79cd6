// Dragging a control bar: from a press on its gripper, its floating window's caption or the bar
// itself beside its buttons the frame holds the mouse; the outline shows where the bar goes
// (thin: docked on a side of the frame, in that side's row or column shape; thick: floating).
// Release drops it there, Escape or a lost capture cancels, Ctrl keeps it floating.
#pragma once
#include "framework/CDragFrame.h"
#include "framework/CPoint.h"
#include "framework/CRect.h"

class CFrameWnd;
class CControlBar;

class CDockContext {
public:
    explicit CDockContext(CFrameWnd* frame) : m_frame(frame) {}

    void Start(CControlBar* bar, POINT screen);
    bool IsTracking() const { return m_bar != nullptr; }
    // The mouse moved to (or was released at) a screen point; ctrl: the Ctrl key is down.
    void Move(POINT screen, bool ctrl);
    void Drop(POINT screen, bool ctrl);
    void Cancel();
    // The outline on screen now (empty before the mouse has moved far enough).
    const CDragFrame& GetDragFrame() const { return m_outline; }

    // Where a bar dropped at a point would go: a dock bar's side or AFX_IDW_DOCKBAR_FLOAT, and
    // its rectangle on screen.
    struct Target {
        UINT side;
        CRect rect;
    };
    Target TargetAt(POINT screen, bool ctrl) const;

    static constexpr int kThinEdge = 2;
    static constexpr int kThickEdge = 4;

private:
    void End();

    CFrameWnd* m_frame;
    CControlBar* m_bar = nullptr;
    CPoint m_start;
    CPoint m_grab;          // the press, from the top-left of what was pressed
    bool m_startVertical = false;
    bool m_moved = false;
    CDragFrame m_outline;
};
