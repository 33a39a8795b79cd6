// A toolbar loaded from a toolbar resource (type 241: version, button size, count, command ids,
// 0 for a separator) and the bitmap of the same id.
#pragma once
#include <vector>
#include <windows.h>
#include <commctrl.h>
#include "framework/CControlBar.h"

class CToolBar : public CControlBar {
public:
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT id);
    const std::vector<UINT>& GetButtonIds() const { return m_ids; }
    void SetHeight(int height);
    int GetBarHeight() const override;
    void OnUpdateCmdUI(class CFrameWnd* frame) override;
    BOOL IsButtonEnabled(UINT id) const { return BOOL(SendMessage(TB_ISBUTTONENABLED, id, 0)); }

private:
    std::vector<UINT> m_ids;
    int m_height = 0;
};
