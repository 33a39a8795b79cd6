// "Inloggning": admits a user by name and personal password from the password file, and
// makes a new password file with a new system password when the file is missing or unusable.
#pragma once
#include "framework/CDialog.h"

// Set by the login for the whole run.
extern CString CurrentUserName;
extern CString CurrentUserPassword;
extern CString SystemPassword;

class LoginDlg : public CDialog {
public:
    explicit LoginDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUsers();

private:
    BOOL CreatePasswordFile();

    BOOL m_usersUnlocked = FALSE;
    CString m_name;
    CString m_password;
};
