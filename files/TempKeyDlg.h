// "Temporära lösenord": up to three candidate system passwords for files made under another
// system password. OK adds them to TempKeyList.
#pragma once
#include "framework/CDialog.h"

class TempKeyDlg : public CDialog {
public:
    explicit TempKeyDlg(CWnd* parent = nullptr);

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_keys[3];
};
