// The system choice dialog answered as a user answers it: a line of its template list chosen
// and confirmed.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <windows.h>
#include "framework/CDialog.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"

// A step for IDD_NEW_FORM that chooses the template list's line (from 0) and confirms.
inline DialogScript::Step ChooseTemplate(int line = 0)
{
    return [line](CDialog& dlg) {
        EXPECT_NE(LB_ERR, int(::SendMessageA(dlg.GetDlgItem(IDC_FORM_LIST), LB_SETCURSEL, WPARAM(line), 0)))
            << "no template line " << line;
        DialogScript::Confirm(dlg);
    };
}

// The same for the line that shows text (a template's root label).
inline DialogScript::Step ChooseTemplateShowing(const char* text)
{
    return [text](CDialog& dlg) {
        HWND list = dlg.GetDlgItem(IDC_FORM_LIST);
        int found = -1;
        for (int i = 0, n = int(::SendMessageA(list, LB_GETCOUNT, 0, 0)); i < n; ++i) {
            char line[256] = {};
            if (::SendMessageA(list, LB_GETTEXTLEN, WPARAM(i), 0) < LRESULT(sizeof line))
                ::SendMessageA(list, LB_GETTEXT, WPARAM(i), LPARAM(line));
            if (std::strstr(line, text)) found = i;
        }
        EXPECT_LE(0, found) << "no template line shows " << text;
        ::SendMessageA(list, LB_SETCURSEL, WPARAM(found), 0);
        DialogScript::Confirm(dlg);
    };
}
