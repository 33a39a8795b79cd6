/*
 * Takes a new password typed twice and, when askCurrent is set, compares the typed current one
 * with the password passed in. OnOK first moves the fields into the members and then checks them;
 * a failed check shows a message and leaves the dialog open for another try.
 */
#include "files/ChangePasswordDlg.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"

ChangePasswordDlg::ChangePasswordDlg(CString userName, CString currentPassword, BOOL askCurrent)
    : CDialog(IDD_CHANGE_PASSWORD, nullptr),
      m_userName(std::move(userName)),
      m_currentPassword(std::move(currentPassword)),
      m_askCurrent(askCurrent)
{
}

void ChangePasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PW_USER, m_userName);
    DDX_Text(pDX, IDC_PW_OLD, m_typedCurrent);
    DDX_Text(pDX, IDC_PW_NEW, m_newPassword);
    DDX_Text(pDX, IDC_PW_VERIFY, m_verify);
}

BOOL ChangePasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::EnableWindow(GetDlgItem(IDC_PW_OLD), m_askCurrent);
    return TRUE;
}

void ChangePasswordDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // When the current password is not asked for, its field is disabled and its content plays no
    // part.
    if (m_askCurrent && m_typedCurrent != m_currentPassword) {
        AfxMessageBox(IDS_WRONG_PASSWORD, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_newPassword != m_verify) {
        AfxMessageBox(IDS_PASSWORD_MISMATCH, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
