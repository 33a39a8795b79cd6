// The system choice dialog answered as a user answers it: a line of its template list chosen
// and confirmed.
#pragma once
#include <gtest/gtest.h>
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
