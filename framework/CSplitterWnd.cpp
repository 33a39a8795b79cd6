/*
 * Lays out views side by side in one row, with a bar of kBarWidth between neighbours. CreateStatic
 * must come first, as it sets the number of columns that the other methods check against. Each
 * column has a wished width, a minimum and the width last given to it; RecalcLayout derives the
 * last from the first two whenever the window is resized or the bar dragged. Dragging changes only
 * the wish, so the layout rules stay in one place.
 */
#include "framework/CSplitterWnd.h"
#include "framework/CView.h"
#include "framework/CFrameWnd.h"
#include "framework/CDocument.h"
#include <windowsx.h>

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    if (rows != 1 || cols < 1) return FALSE;
    m_cols.assign(size_t(cols), Column());
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        wc.hCursor = ::LoadCursorA(nullptr, IDC_SIZEWE);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "KalvroSplitter";
        // The flag stays false after a failed registration, so the next splitter tries again.
        registered = RegisterOwnClass(wc);
    }
    return CreateEx(0, "KalvroSplitter", "", style | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent->m_hWnd, id);
}

BOOL CSplitterWnd::CreateView(int row, int col, CView* view, SIZE size, CCreateContext* context)
{
    if (row != 0 || col < 0 || col >= int(m_cols.size())) return FALSE;
    // Attached before the window is made, so the view already has its document during creation;
    // the failure path below detaches it again.
    if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(view);
    if (!view->Create(m_hWnd, UINT(0xE900 + col), CRect(0, 0, size.cx, size.cy))) {
        if (view->GetDocument()) view->GetDocument()->RemoveView(view);
        delete view;
        return FALSE;
    }
    // Set only once the window exists: until then the failure path above deletes the view itself.
    view->m_bAutoDelete = TRUE;
    // The panes move one after the other: one that has grown over its neighbour's place before
    // the neighbour moved on must not take the neighbour's pixels along, nor paint over them.
    ::SetWindowLongPtrA(view->m_hWnd, GWL_STYLE, ::GetWindowLongPtrA(view->m_hWnd, GWL_STYLE) | WS_CLIPSIBLINGS);
    m_cols[size_t(col)].view = view;
    m_cols[size_t(col)].ideal = size.cx;
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row != 0 || col < 0 || col >= int(m_cols.size())) return nullptr;
    return m_cols[size_t(col)].view;
}

// Takes effect at the next RecalcLayout; nothing moves here.
void CSplitterWnd::SetColumnInfo(int col, int ideal, int min)
{
    if (col < 0 || col >= int(m_cols.size())) return;
    m_cols[size_t(col)].ideal = ideal;
    m_cols[size_t(col)].min = min;
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& min) const
{
    current = min = 0;
    if (col < 0 || col >= int(m_cols.size())) return;
    current = m_cols[size_t(col)].current;
    min = m_cols[size_t(col)].min;
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    int x = 0;
    int n = int(m_cols.size());
    for (int i = 0; i < n; ++i) {
        Column& c = m_cols[size_t(i)];
        int rest = client.Width() - x;
        // The last pane takes what is left; the others get their wish, raised to the minimum, as
        // long as the bar still fits. With two columns, a client of 300 and a first column of
        // ideal 100 and min 50, the widths are 100 and 300 - 106 = 194. With a client of 40 only
        // 34 remain for the first, below its minimum, so it gets 0 and the last gets 34.
        int w = i == n - 1 ? rest : std::min(std::max(c.ideal, c.min), std::max(0, rest - kBarWidth));
        if (w < c.min && i < n - 1) w = 0; // too narrow to show: the pane disappears
        if (w < 0) w = 0;
        c.current = w;
        if (c.view && c.view->m_hWnd) ::MoveWindow(c.view->m_hWnd, x, 0, w, client.Height(), TRUE);
        x += w + kBarWidth;
    }
}

void CSplitterWnd::ActivateNext(BOOL previous)
{
    int n = int(m_cols.size());
    if (!n) return;
    HWND focus = ::GetFocus();
    int at = -1;
    // The focus may be in a child of the view, so descendants count as being in the pane.
    for (int i = 0; i < n; ++i)
        if (m_cols[size_t(i)].view && (focus == m_cols[size_t(i)].view->m_hWnd ||
                                       ::IsChild(m_cols[size_t(i)].view->m_hWnd, focus)))
            at = i;
    // Wraps at both ends. With three panes, next from 2 is 0 and previous from 0 is 2. Without
    // focus in a pane, at is -1, which leads to the first pane going forward and the last going
    // back.
    int next = previous ? (at <= 0 ? n - 1 : at - 1) : (at + 1) % n;
    if (CView* v = m_cols[size_t(next)].view) {
        ::SetFocus(v->m_hWnd);
        // The frame is told as well, so its active view follows the focus.
        if (CFrameWnd* f = v->GetParentFrame()) f->SetActiveView(v);
    }
}

LRESULT CSplitterWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        RecalcLayout();
        return 0;
    case WM_DESTROY:
        // The panes' windows, and with them their views, go next.
        for (Column& c : m_cols) c.view = nullptr;
        return CWnd::WindowProc(msg, wp, lp);
    case WM_LBUTTONDOWN:
        if (m_cols.size() > 1) {
            m_dragBar = 0;
            // The bar keeps its place under the pointer: where on the bar it was taken.
            m_dragOffset = GET_X_LPARAM(lp) - m_cols[0].current;
            ::SetCapture(m_hWnd);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (m_dragBar >= 0 && (wp & MK_LBUTTON)) {
            int x = GET_X_LPARAM(lp) - m_dragOffset;
            // With the mouse captured, x can be negative. The minimum is not applied here, as
            // RecalcLayout does that.
            m_cols[size_t(m_dragBar)].ideal = std::max(0, x);
            RecalcLayout();
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (m_dragBar >= 0) {
            // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED back into this
            // procedure; that nested call then finds no drag and does nothing. Capture lost in
            // another way ends the drag here too.
            m_dragBar = -1;
            if (msg == WM_LBUTTONUP) ::ReleaseCapture();
        }
        return 0;
    default:
        return CWnd::WindowProc(msg, wp, lp);
    }
}
