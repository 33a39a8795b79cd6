/*
 * Divides a common-controls status bar into a stretching first pane and indicator panes whose
 * widths are measured from their strings. SetIndicators stores ids and widths by the same index,
 * and Layout turns them into part edges. Afterwards OnUpdateCmdUI asks the frame about each
 * indicator's id and writes the resulting text. Pane 0 is left out of that, so its text changes
 * only through SetPaneText.
 */
#include <windows.h>
#include <commctrl.h>
#include "framework/CStatusBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CDC.h"

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    m_barStyle = style & 0xFFFF;
    // The CCS flags stop the control from sizing and placing itself, which leaves its position to
    // the owner.
    DWORD ws = WS_CHILD | (style & WS_VISIBLE) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    return CWnd::CreateEx(0, STATUSCLASSNAMEA, "", ws, CRect(0, 0, 100, 20), parent->m_hWnd, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    m_ids.assign(ids, ids + count);
    m_widths.clear();
    CClientDC dc(m_hWnd);
    // Text is measured in the bar's own font, otherwise the widths would not match what is drawn.
    HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT, 0, 0)));
    for (UINT id : m_ids) {
        int w = 0;
        if (id != ID_SEPARATOR) {
            CString s = LoadStr(id);
            if (s.IsEmpty()) return FALSE;
            w = dc.GetTextExtent(s).cx + 12;
        }
        m_widths.push_back(w);
    }
    if (old) dc.SelectObject(old);
    Layout();
    for (int i = 1; i < count; ++i) SetPaneText(i, "");
    return TRUE;
}

void CStatusBar::Layout()
{
    if (!m_hWnd || m_ids.empty()) return;
    RECT r;
    GetClientRect(&r);
    int n = int(m_ids.size());
    std::vector<int> right(static_cast<size_t>(n));
    int x = r.right - 16; // room for the size grip
    // Works from the right, since the control wants each part's right edge. For a client width of
    // 400 and widths 0, 50 and 40, the edges are 384 for pane 2, 344 for pane 1 and 294 for pane
    // 0.
    for (int i = n - 1; i >= 1; --i) {
        right[size_t(i)] = x;
        x -= m_widths[size_t(i)];
    }
    right[0] = x;
    // An edge of -1 makes the last part run to the window's border, replacing the value computed
    // above.
    right[size_t(n - 1)] = -1;
    SendMessage(SB_SETPARTS, WPARAM(n), reinterpret_cast<LPARAM>(right.data()));
}

void CStatusBar::SetPaneText(int index, const char* text)
{
    // Unchanged text is not sent again, which spares a repaint.
    if (GetPaneText(index) == text) return;
    SendMessage(SB_SETTEXTA, WPARAM(index), reinterpret_cast<LPARAM>(text));
}

CString CStatusBar::GetPaneText(int index) const
{
    // The low word is the length; the high word tells how the text is drawn.
    int n = LOWORD(SendMessage(SB_GETTEXTLENGTHA, WPARAM(index), 0));
    CString s;
    char* buf = s.GetBuffer(n + 1);
    SendMessage(SB_GETTEXTA, WPARAM(index), reinterpret_cast<LPARAM>(buf));
    s.ReleaseBuffer(n);
    return s;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id) return int(i);
    return -1;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* frame)
{
    for (int i = 1; i < int(m_ids.size()); ++i) {
        CCmdUI ui = frame->QueryCommand(m_ids[size_t(i)]);
        // Text set by the handler goes before the id's own string; a disabled indicator is
        // blanked, not removed.
        CString text = ui.m_textSet ? ui.m_text : LoadStr(m_ids[size_t(i)]);
        SetPaneText(i, ui.m_enabled ? text.c_str() : "");
    }
}
