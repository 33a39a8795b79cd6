// A windowless control with hit rectangles of the test's choosing, that counts the mouse and key
// releases and the focus changes the view gives it.
#pragma once
#include <vector>
#include "forms/Visual.h"

class RectControl : public Visual {
public:
    // The base is initialised before the members, so Bounds still sees the full list; the move
    // into rects_ empties it afterwards.
    explicit RectControl(std::vector<CRect> rects, int kind = KindText)
        : Visual(Bounds(rects), ""), rects_(std::move(rects)), kind_(kind)
    {
    }
    explicit RectControl(CRect rect, int kind = KindText) : RectControl(std::vector<CRect>{rect}, kind) {}

    BOOL Create(HWND) override { return TRUE; }
    void RegisterKind(PaintList& list) override { list.push_back({this, kind_}); }
    // Appends the rectangles themselves, not their bounds, so a gap between two of them is not
    // reported as part of the control.
    void AddRect(RectList& rects) override { rects.insert(rects.end(), rects_.begin(), rects_.end()); }
    // Counts a call whatever its code is; lastClick takes the point as the caller passes it.
    BOOL OnMouse(int code, UINT, int x, int y, int) override
    {
        ++clicks;
        lastClick = CPoint(x, y);
        return TRUE;
    }
    BOOL OnKey(int code, UINT key, UINT, UINT) override
    {
        keys.push_back(key);
        return TRUE;
    }
    void NotifyState(int state, int) override { states.push_back(state); }
    void Draw(CDC*, BOOL pressed) override { (pressed ? pressedDraws : draws)++; }

    int clicks = 0;
    CPoint lastClick;
    std::vector<UINT> keys;
    std::vector<int> states;
    int draws = 0;
    int pressedDraws = 0;

private:
    // The smallest rectangle around them, as position and size: (20, 20, 120, 46) alone gives 20,
    // 20, 100, 26; an empty list gives a default ControlRect.
    static ControlRect Bounds(const std::vector<CRect>& rects)
    {
        if (rects.empty()) return ControlRect{};
        CRect b = rects[0];
        for (const CRect& r : rects) b.UnionRect(b, r);
        return ControlRect{int(b.left), int(b.top), int(b.Width()), int(b.Height())};
    }
    std::vector<CRect> rects_;
    int kind_;
};
