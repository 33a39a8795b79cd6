/*
 * Asks what to print: the current page is preselected, and OnOK records the checked button before
 * the dialog closes.
 */
#include "shell/PagesDlg.h"
#include "res/resource.h"

PagesDlg::PagesDlg() : CDialog(IDD_PAGES, nullptr) {}

BOOL PagesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::CheckRadioButton(m_hWnd, IDC_PAGES_ALL, IDC_PAGES_CURRENT, IDC_PAGES_CURRENT);
    return TRUE;
}

void PagesDlg::OnOK()
{
    choice = ::IsDlgButtonChecked(m_hWnd, IDC_PAGES_CURRENT) == BST_CHECKED ? CurrentPage : AllPages;
    EndDialog(IDOK);
}
