/*
 * Runs the login and keeps the user's name, the user's password and the system password in
 * globals. The system password must first come from the password file or from a newly made one, or
 * the dialog ends as cancelled. OK checks the name and password against the file, and the users
 * button opens the user list after a key check.
 */
#include "files/LoginDlg.h"
#include "files/ChangePasswordDlg.h"
#include "files/CheckKeyDlg.h"
#include "files/PasswordFile.h"
#include "files/Reencrypt.h"
#include "files/UsersDlg.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"

CString CurrentUserName;
CString CurrentUserPassword;
CString SystemPassword;

LoginDlg::LoginDlg(CWnd* parent) : CDialog(IDD_LOGIN, parent) {}

void LoginDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_LOGIN_NAME, m_name);
    DDX_Text(pDX, IDC_LOGIN_PASSWORD, m_password);
}

BOOL LoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PasswordFile file;
    // A new file is offered only when the present one is invalid or does not give its system
    // password.
    if ((!file.IsValid() || !file.GetSystemPassword(SystemPassword)) && !CreatePasswordFile())
        EndDialog(IDCANCEL);
    return TRUE;
}

void LoginDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    CurrentUserName = m_name;
    CurrentUserPassword = m_password;
    if (PasswordFile().CheckUser(CurrentUserName, CurrentUserPassword)) {
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(IDS_WRONG_PASSWORD, MB_OK | MB_ICONEXCLAMATION);
}

BOOL LoginDlg::OnCommand(WPARAM wp, LPARAM)
{
    if (LOWORD(wp) != IDC_LOGIN_USERS || HIWORD(wp) != BN_CLICKED) return FALSE;
    OnUsers();
    return TRUE;
}

void LoginDlg::OnUsers()
{
    if (!m_usersUnlocked) {
        if (!PasswordFile().GetSystemPassword(SystemPassword)) {
            // Success here also unlocks the list, so the next click opens it without a key check.
            CreatePasswordFile();
            return;
        }
        CheckKeyDlg check(SystemPassword, nullptr);
        if (check.DoModal() != IDOK) return;
    }
    // Lasts as long as this dialog object, so the key is asked for once.
    m_usersUnlocked = TRUE;
    UsersDlg users(nullptr);
    users.DoModal();
}

BOOL LoginDlg::CreatePasswordFile()
{
    if (AfxMessageBox(IDS_MAKE_PASSWORD_FILE, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
    ChangePasswordDlg change(LoadStr(IDS_SYSTEM_PASSWORD_NAME), CString(), FALSE);
    if (change.DoModal() != IDOK) return FALSE;
    // A damaged file must come out valid, or the next start would ask for a new one again.
    // A password the file refuses (too long) changes nothing.
    PasswordFile file;
    if (!file.SetSystemPassword(change.GetNewPassword()) || !file.IsValid()) {
        ShowSystemErrorId(file.GetSystemError(), IDS_PASSWORD_FILE_NOT_MADE, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Set only once the file has taken the password and is valid; a refusal leaves the old value
    // in place.
    SystemPassword = change.GetNewPassword();
    m_usersUnlocked = TRUE;
    ReencryptDataFiles(SystemPassword, CString());
    AfxMessageBox(IDS_PASSWORD_FILE_MADE, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}
