// A view larger than its window: scroll bars, scroll position, device origin moved for drawing.
#pragma once
#include "framework/CView.h"

class CScrollView : public CView {
public:
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = {0, 0}, SIZE line = {0, 0});
    CPoint GetScrollPosition() const { return m_pos; }
    CSize GetTotalSize() const { return m_total; }
    // Clamped to 0 and the largest position in each direction.
    void ScrollToPosition(POINT p);
    CPoint GetMaxScrollPosition() const;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void UpdateBars();
    void OnScroll(int bar, int code);

    CSize m_total;
    CSize m_page;
    CSize m_line;
    CPoint m_pos;
};
