// Drives the search dialog in its real window by messages, as clicks and typing reach it.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "files/SeekDlg.h"
#include "res/resource.h"

namespace Seek {
inline void Click(SeekDlg& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)));
}

inline void Search(SeekDlg& dlg, const char* text)
{
    dlg.SetDlgItemText(IDC_SEEK_WORDS, text);
    Click(dlg, IDC_SEEK_SEARCH);
}

inline void UseIndex(SeekDlg& dlg, bool on)
{
    ::CheckDlgButton(dlg.m_hWnd, IDC_SEEK_USE_INDEX, on ? BST_CHECKED : BST_UNCHECKED);
}

inline std::vector<std::string> ListLines(SeekDlg& dlg)
{
    HWND list = dlg.GetDlgItem(IDC_SEEK_LIST);
    std::vector<std::string> lines;
    int n = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[1024] = {};
        ::SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf));
        lines.emplace_back(buf);
    }
    return lines;
}

inline std::vector<std::string> History(SeekDlg& dlg)
{
    HWND combo = dlg.GetDlgItem(IDC_SEEK_WORDS);
    std::vector<std::string> lines;
    int n = int(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[1024] = {};
        ::SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf));
        lines.emplace_back(buf);
    }
    return lines;
}

inline void Select(SeekDlg& dlg, int index)
{
    HWND list = dlg.GetDlgItem(IDC_SEEK_LIST);
    ::SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

inline void DoubleClick(SeekDlg& dlg)
{
    HWND list = dlg.GetDlgItem(IDC_SEEK_LIST);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

// A tab chosen as a click on it chooses it: the control changes, then tells the dialog.
inline void ShowTab(SeekDlg& dlg, int tab)
{
    HWND tabs = dlg.GetDlgItem(IDC_SEEK_TABS);
    ::SendMessageA(tabs, TCM_SETCURSEL, WPARAM(tab), 0);
    NMHDR hdr = {tabs, UINT_PTR(IDC_SEEK_TABS), UINT(TCN_SELCHANGE)};
    dlg.SendMessage(WM_NOTIFY, IDC_SEEK_TABS, reinterpret_cast<LPARAM>(&hdr));
}

inline std::string Text(SeekDlg& dlg, int id)
{
    return dlg.GetDlgItemText(id).str();
}

inline bool Enabled(SeekDlg& dlg, int id)
{
    return ::IsWindowEnabled(dlg.GetDlgItem(id)) != FALSE;
}
}
