/*
 * Reads three text fields into the key array on OK and passes each to AddTempKey; a failed data
 * exchange keeps the dialog open.
 */
#include "files/TempKeyDlg.h"
#include "files/TempKeys.h"
#include "res/resource.h"

TempKeyDlg::TempKeyDlg(CWnd* parent) : CDialog(IDD_TEMP_KEYS, parent) {}

void TempKeyDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TEMP_KEY1, m_keys[0]);
    DDX_Text(pDX, IDC_TEMP_KEY2, m_keys[1]);
    DDX_Text(pDX, IDC_TEMP_KEY3, m_keys[2]);
}

void TempKeyDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    for (const CString& key : m_keys) AddTempKey(key);
    EndDialog(IDOK);
}
