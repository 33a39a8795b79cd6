// A list box of a dialog or window; does not own the window.
#pragma once
#include "framework/CWnd.h"

class CListBox : public CWnd {
public:
    int GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) const { return int(SendMessage(LB_SETCURSEL, WPARAM(index))); }
    int AddString(const char* text) const { return int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    void ResetContent() const { SendMessage(LB_RESETCONTENT); }
    int DeleteString(int index) const { return int(SendMessage(LB_DELETESTRING, WPARAM(index))); }
    // Stops in dialog template units (a quarter of the dialog base unit each).
    BOOL SetTabStops(int count, const int* stops) const
    {
        return BOOL(SendMessage(LB_SETTABSTOPS, WPARAM(count), reinterpret_cast<LPARAM>(stops)));
    }
    void SetHorizontalExtent(int pixels) const { SendMessage(LB_SETHORIZONTALEXTENT, WPARAM(pixels)); }
    int GetHorizontalExtent() const { return int(SendMessage(LB_GETHORIZONTALEXTENT)); }
    void GetText(int index, CString& text) const
    {
        int n = int(SendMessage(LB_GETTEXTLEN, WPARAM(index)));
        if (n < 0) {
            text.Empty();
            return;
        }
        char* buf = text.GetBuffer(n + 1);
        n = int(SendMessage(LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buf)));
        text.ReleaseBuffer(n < 0 ? 0 : n);
    }
};
