// A combo box of a dialog or window; does not own the window.
#pragma once
#include "framework/CWnd.h"

class CComboBox : public CWnd {
public:
    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    // The entry whose whole text equals text, case ignored; CB_ERR when none.
    int FindStringExact(int after, const char* text) const
    {
        return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(after), reinterpret_cast<LPARAM>(text)));
    }
    int InsertString(int index, const char* text) const
    {
        return int(SendMessage(CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(int index) const { return int(SendMessage(CB_DELETESTRING, WPARAM(index))); }
    void GetLBText(int index, CString& text) const
    {
        int n = int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index)));
        if (n < 0) {
            text.Empty();
            return;
        }
        char* buf = text.GetBuffer(n + 1);
        n = int(SendMessage(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buf)));
        text.ReleaseBuffer(n < 0 ? 0 : n);
    }
};
