/*
 * Lets the user set the one-letter computer ID kept in the profile. FilterId is applied to the
 * stored value, to each change while typing and again before storing.
 */
#include "files/ComputerIDDlg.h"
#include "forms/FileId.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "res/resource.h"

ComputerIDDlg::ComputerIDDlg(CWnd* parent) : CDialog(IDD_COMPUTER_ID, parent) {}

CString ComputerIDDlg::FilterId(const CString& text)
{
    return ComputerLetterOf(text);
}

void ComputerIDDlg::Ask()
{
    ComputerIDDlg dlg;
    dlg.DoModal();
}

void ComputerIDDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_COMPUTER_ID, m_edit);
    DDX_Text(pDX, IDC_COMPUTER_ID, m_id);
}

BOOL ComputerIDDlg::OnInitDialog()
{
    // m_id is set before the base call, which shows it through DoDataExchange as in MFC; m_edit
    // can be used only after that call has attached it.
    m_id = FilterId(Profile::GetString("", Names::ComputerID, ""));
    CDialog::OnInitDialog();
    m_edit.SetLimitText(1);
    return TRUE;
}

BOOL ComputerIDDlg::OnCommand(WPARAM wp, LPARAM)
{
    if (LOWORD(wp) == IDC_COMPUTER_ID && HIWORD(wp) == EN_CHANGE) {
        OnChangeId();
        return TRUE;
    }
    return FALSE;
}

void ComputerIDDlg::OnChangeId()
{
    CString text = m_edit.GetWindowText();
    CString f = FilterId(text);
    // Setting the text below can raise EN_CHANGE again; the filtered text then equals itself and
    // the repeat ends here.
    if (f == text) return;
    int start, end;
    m_edit.GetSel(start, end);
    // "a" becomes "A" with the caret kept; "5" becomes empty, with a beep and the caret moved back
    // from 1 to 0.
    if (f.GetLength() < text.GetLength()) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        start = end = start - 1;
        if (start < 0) start = end = 0;
    }
    m_edit.SetWindowText(f);
    m_edit.SetSel(start, end);
}

void ComputerIDDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    Profile::WriteString("", Names::ComputerID, FilterId(m_id));
    EndDialog(IDOK);
}
