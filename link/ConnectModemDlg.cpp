/*
 * Shows the caller's phone number and ID code for editing and copies both back only when the code
 * passes IsValidIdCode.
 */
#include "link/ConnectModemDlg.h"
#include "link/IdCode.h"
#include "res/resource.h"

ConnectModemDlg::ConnectModemDlg(CWnd* parent) : CDialog(IDD_CONNECT_MODEM, parent) {}

BOOL ConnectModemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MODEM_PHONE, phoneNumber);
    SetDlgItemText(IDC_ID_CODE, idCode);
    return TRUE;
}

void ConnectModemDlg::OnOK()
{
    CString code = GetDlgItemText(IDC_ID_CODE);
    if (!IsValidIdCode(code)) {
        ShowInvalidIdCode();
        ::SetFocus(GetDlgItem(IDC_ID_CODE));
        // The dialog stays open and both members keep their old values.
        return;
    }
    phoneNumber = GetDlgItemText(IDC_MODEM_PHONE);
    idCode = code;
    EndDialog(IDOK);
}
