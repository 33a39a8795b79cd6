// A view that is a tree-view control.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "framework/CView.h"

class CTreeView : public CView {
public:
    BOOL Create(HWND parent, UINT id, const RECT& rect) override;
    HWND GetTreeCtrl() const { return m_hWnd; }
    // Create reads this while making the window, so an override takes effect for windows created
    // afterwards, not for an existing one.
    virtual DWORD TreeStyle() const { return TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};
