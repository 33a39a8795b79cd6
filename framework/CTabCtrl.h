// A tab control ("SysTabControl32") of a dialog or window; does not own the window.
#pragma once
#include <commctrl.h>
#include "framework/CWnd.h"

class CTabCtrl : public CWnd {
public:
    // The common controls' tab class, registered once per process before a dialog that holds one is made.
    static void RegisterClass()
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&icc);
    }

    int InsertItem(int index, const char* text) const
    {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(text);
        return int(SendMessage(TCM_INSERTITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
    }
    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    // Selects a tab without a notification to the parent.
    int SetCurSel(int index) const { return int(SendMessage(TCM_SETCURSEL, WPARAM(index))); }
    CString GetItemText(int index) const
    {
        char buf[128] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = sizeof buf;
        SendMessage(TCM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
        return buf;
    }
};
