// The status bar: a message pane and indicator panes named by string ids; an indicator shows its
// string while its update handler enables it, or the text the handler sets.
#pragma once
#include <vector>
#include "framework/CControlBar.h"

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* ids, int count);
    void SetPaneText(int index, const char* text);
    CString GetPaneText(int index) const;
    int GetPaneCount() const { return int(m_ids.size()); }
    UINT GetItemID(int index) const { return m_ids.at(size_t(index)); }
    int CommandToIndex(UINT id) const;
    void OnUpdateCmdUI(class CFrameWnd* frame) override;
    void Layout();

private:
    std::vector<UINT> m_ids;
    std::vector<int> m_widths;
};
