// A dialog's controls read and driven by messages, as a user's clicks reach them.
#pragma once
#include <windows.h>
#include <vector>
#include "framework/CDialog.h"
#include "framework/CString.h"

namespace Controls {
// Every line of a list box or of a combo box's list, by that control's messages.
inline std::vector<CString> LinesOf(HWND control, UINT getCount, UINT getLength, UINT getText)
{
    std::vector<CString> lines;
    int n = int(::SendMessageA(control, getCount, 0, 0));
    for (int i = 0; i < n; ++i) {
        int length = int(::SendMessageA(control, getLength, WPARAM(i), 0));
        std::vector<char> buf(size_t(length > 0 ? length : 0) + 1, '\0');
        ::SendMessageA(control, getText, WPARAM(i), reinterpret_cast<LPARAM>(buf.data()));
        lines.emplace_back(buf.data());
    }
    return lines;
}
inline std::vector<CString> ListLines(HWND list) { return LinesOf(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }
inline std::vector<CString> ComboLines(HWND combo)
{
    return LinesOf(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// A button clicked: the dialog hears of it as from the button.
inline void Click(CDialog& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)));
}

// A list box's line chosen (-1: none), and the dialog told as a click tells it.
inline void SelectLine(CDialog& dlg, int listId, int index)
{
    HWND list = dlg.GetDlgItem(listId);
    ::SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

inline bool Enabled(HWND dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg, id)) != FALSE; }
}
