// "Ange systemlösen": a known password must be typed before a protected step.
#pragma once
#include "framework/CDialog.h"

class CheckKeyDlg : public CDialog {
public:
    explicit CheckKeyDlg(CString expectedPassword, CWnd* parent = nullptr);

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_expected;
    CString m_typed;
};
