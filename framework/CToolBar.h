// A toolbar loaded from a toolbar resource (type 241: version, button size, count, command ids,
// 0 for a separator) and the bitmap of the same id.
#pragma once
#include <vector>
#include <windows.h>
#include <commctrl.h>
#include "framework/CControlBar.h"
#include "framework/CImageList.h"

class CToolBar : public CControlBar {
public:
    // The light grey of the pictures' background: drawn as the button face, left out of a
    // disabled button's greyed picture.
    static const COLORREF kBackground = RGB(192, 192, 192);

    ~CToolBar() override;
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT id);
    const std::vector<UINT>& GetButtonIds() const { return m_ids; }
    // The least height of the bar in a row.
    void SetHeight(int height);
    int GetBarHeight() const override;
    CSize CalcFixedLayout(bool horizontal) override;
    // Floating, it needs no more height than its buttons: the least height is for a row.
    CSize CalcFloatingLayout() override;
    // In a column every button starts a new line.
    void SetVertical(bool vertical) override;
    bool IsVertical() const { return m_vertical; }
    void OnUpdateCmdUI(class CFrameWnd* frame) override;
    BOOL IsButtonEnabled(UINT id) const { return BOOL(SendMessage(TB_ISBUTTONENABLED, id, 0)); }
    // A point of the bar (client coordinates) on a button, not on a separator or the border.
    bool IsOnButton(POINT client) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    class CFrameWnd* m_frame = nullptr;  // shows the buttons' fly-by texts
    std::vector<UINT> m_ids;
    CImageList m_images;  // the toolbar window only refers to it
    int m_height = 0;
    bool m_vertical = false;
    CSize m_itemsRow, m_itemsColumn;  // what the buttons cover, measured once loaded

    CSize MeasureItems() const;
};
