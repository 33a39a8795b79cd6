// "Koppla modem": the phone number and the ID code of a modem connection, set before DoModal
// and read after it returned IDOK. OK takes only an ID code of six digits.
#pragma once
#include "framework/CDialog.h"

class ConnectModemDlg : public CDialog {
public:
    explicit ConnectModemDlg(CWnd* parent);

    CString phoneNumber;
    CString idCode;

protected:
    void DoDataExchange(CDataExchange* pDX) override {}
    BOOL OnInitDialog() override;
    void OnOK() override;
};
