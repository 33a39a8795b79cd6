// A static splitter of one row: panes side by side, the bar between them dragged with the mouse.
#pragma once
#include <vector>
#include "framework/CWnd.h"

class CView;
struct CCreateContext;

class CSplitterWnd : public CWnd {
public:
    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = 0xE900);
    // The pane's window is created as a child of the splitter; the view belongs to its window from
    // here on: it is deleted with the window, or at once when the window cannot be made.
    BOOL CreateView(int row, int col, CView* view, SIZE size, CCreateContext* context);
    CWnd* GetPane(int row, int col) const;
    int GetColumnCount() const { return int(m_cols.size()); }
    void SetColumnInfo(int col, int ideal, int min);
    void GetColumnInfo(int col, int& current, int& min) const;
    void RecalcLayout();
    // Moves the focus to the next (or previous) pane.
    void ActivateNext(BOOL previous = FALSE);

    static const int kBarWidth = 6;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Column { CView* view = nullptr; int ideal = 0; int min = 0; int current = 0; };
    std::vector<Column> m_cols;
    int m_dragBar = -1;
    int m_dragOffset = 0;  // the pointer's distance from the bar's left edge when the drag began
};
