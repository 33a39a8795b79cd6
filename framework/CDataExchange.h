// Data exchange between a dialog's controls and its members.
#pragma once
#include "framework/CString.h"

class CDialog;
class CWnd;

class CDataExchange {
public:
    CDataExchange(CDialog* dlg, BOOL save) : m_pDlgWnd(dlg), m_bSaveAndValidate(save) {}
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    int m_idLastControl = 0;
    // Ends the exchange: focus goes back to the last control named.
    [[noreturn]] void Fail();
};

// Thrown by Fail and caught by UpdateData only.
struct CDataExchangeFailure {};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
// An unsigned decimal number; anything else is refused with the framework's message 61719.
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
// Refuses a value outside min..max with the framework's message 61714 naming both bounds.
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue);
// Limits the control's length when loading; refuses a longer text when saving.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
