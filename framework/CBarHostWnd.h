// A window of the frame's that control bars live in: a dock bar along an edge of the frame, or
// the tool window of a floating bar. The bars' commands and notifications belong to the frame,
// wherever the bar is.
#pragma once
#include "framework/CWnd.h"

class CFrameWnd;

class CBarHostWnd : public CWnd {
protected:
    explicit CBarHostWnd(CFrameWnd* frame) : m_frame(frame) {}
    // Registers a class of bar-holding windows: double-clicks, the arrow, the button face.
    static bool RegisterHostClass(const char* className);
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    CFrameWnd* m_frame;
};
