// Drives the search dialog in its real window by messages, as clicks and typing reach it.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "files/SeekDlg.h"
#include "res/resource.h"
#include "tests/common/ControlDrive.h"

namespace Seek {
using Controls::Click;

// Goes through the dialog's own controls, so the words have to be set before the click that starts
// the search.
inline void Search(SeekDlg& dlg, const char* text)
{
    dlg.SetDlgItemText(IDC_SEEK_WORDS, text);
    Click(dlg, IDC_SEEK_SEARCH);
}

// CheckDlgButton changes the mark alone and sends the dialog no BN_CLICKED, so a handler of that
// click does not run here.
inline void UseIndex(SeekDlg& dlg, bool on)
{
    ::CheckDlgButton(dlg.m_hWnd, IDC_SEEK_USE_INDEX, on ? BST_CHECKED : BST_UNCHECKED);
}

// Copies the lines in their order into strings that compare and print by content; an empty list
// gives an empty vector.
inline std::vector<std::string> Strings(const std::vector<CString>& lines)
{
    std::vector<std::string> out;
    for (const CString& line : lines) out.emplace_back(line.str());
    return out;
}

inline std::vector<std::string> ListLines(SeekDlg& dlg)
{
    return Strings(Controls::ListLines(dlg.GetDlgItem(IDC_SEEK_LIST)));
}

inline std::vector<std::string> History(SeekDlg& dlg)
{
    return Strings(Controls::ComboLines(dlg.GetDlgItem(IDC_SEEK_WORDS)));
}

inline void Select(SeekDlg& dlg, int index) { Controls::SelectLine(dlg, IDC_SEEK_LIST, index); }

inline void DoubleClick(SeekDlg& dlg)
{
    HWND list = dlg.GetDlgItem(IDC_SEEK_LIST);
    // The high word carries the notification and lParam the list box, as in a real double click;
    // no line is selected here, so call Select first.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

// A tab chosen as a click on it chooses it: the control changes, then tells the dialog.
inline void ShowTab(SeekDlg& dlg, int tab)
{
    HWND tabs = dlg.GetDlgItem(IDC_SEEK_TABS);
    ::SendMessageA(tabs, TCM_SETCURSEL, WPARAM(tab), 0);
    // TCM_SETCURSEL sends no TCN_SELCHANGE of its own; without this notice the dialog would not
    // learn of the change.
    NMHDR hdr = {tabs, UINT_PTR(IDC_SEEK_TABS), UINT(TCN_SELCHANGE)};
    dlg.SendMessage(WM_NOTIFY, IDC_SEEK_TABS, reinterpret_cast<LPARAM>(&hdr));
}

inline std::string Text(SeekDlg& dlg, int id)
{
    return dlg.GetDlgItemText(id).str();
}

inline bool Enabled(SeekDlg& dlg, int id) { return Controls::Enabled(dlg.m_hWnd, id); }
}
