/*
 * Compares one typed password with the text given to the constructor and ends with IDOK only when
 * they are equal; otherwise the dialog stays open for another try.
 */
#include "files/CheckKeyDlg.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"

CheckKeyDlg::CheckKeyDlg(CString expectedPassword, CWnd* parent)
    : CDialog(IDD_CHECK_KEY, parent), m_expected(std::move(expectedPassword))
{
}

void CheckKeyDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_LOGIN_PASSWORD, m_typed);
}

void CheckKeyDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (m_typed != m_expected) {
        AfxMessageBox(IDS_WRONG_PASSWORD, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
