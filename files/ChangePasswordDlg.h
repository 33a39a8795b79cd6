// "Lösen": a new password typed twice, after the current one when asked for. Serves the
// system password of a new password file and the password commands of the document.
#pragma once
#include "framework/CDialog.h"

class ChangePasswordDlg : public CDialog {
public:
    // Always without a parent window.
    ChangePasswordDlg(CString userName, CString currentPassword, BOOL askCurrent);
    // Valid after IDOK.
    CString GetNewPassword() const { return m_newPassword; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_userName;
    CString m_currentPassword;
    CString m_newPassword;
    BOOL m_askCurrent;
    CString m_typedCurrent;
    CString m_verify;
};
