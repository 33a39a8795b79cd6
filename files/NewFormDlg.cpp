/*
 * Offers the templates listed in the form index, narrowed by m_filter when it is set, and keeps
 * the file name and system name of the chosen line. m_lines and the list box are filled in step,
 * and OnOK uses the position in one to find the line in the other, so the box must keep the order
 * of adding.
 */
#include "files/NewFormDlg.h"
#include "files/FileIndex.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"

NewFormDlg::NewFormDlg(CWnd* parent) : CDialog(IDD_NEW_FORM, parent) {}

void NewFormDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_FORM_LIST, m_list);
}

BOOL NewFormDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CStringList words, found;
    // With no words the search gives every line.
    if (!m_filter.IsEmpty()) words.AddTail(m_filter);
    SearchIndex(Names::FormIndex, words, found);
    m_lines.RemoveAll();
    for (POSITION p = found.GetHeadPosition(); p;) {
        const CString& line = found.GetNext(p);
        // The file name becomes a path under "FORMS\": a line that names anything else is no template.
        if (!IsPlainFileName(IndexFile::KeyOf(line))) continue;
        m_lines.AddTail(line);
        m_list.AddString(IndexFile::SearchTextOf(line));
    }
    if (m_lines.IsEmpty()) {
        AfxMessageBox(IDS_NO_SYSTEMS, MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_list.SetCurSel(0);
    return TRUE;
}

void NewFormDlg::OnOK()
{
    int selected = m_list.GetCurSel();
    // GetCurSel is negative when nothing is selected; that ends as a cancel.
    POSITION at = selected < 0 ? nullptr : m_lines.FindIndex(selected);
    if (!at) {
        EndDialog(IDCANCEL);
        return;
    }
    CString line = m_lines.GetAt(at);
    // Each SplitAt takes the next field off line: first the file name, then the system name; the
    // root label is left over.
    m_formFile = SplitAt(line, '\t');
    m_system = SplitAt(line, '\t');
    EndDialog(IDOK);
}

void NewFormDlg::OnDblClkList()
{
    // Without a selection OnOK would close the dialog as cancelled.
    if (m_list.GetCurSel() >= 0) OnOK();
}

BOOL NewFormDlg::OnCommand(WPARAM wp, LPARAM)
{
    if (LOWORD(wp) == IDC_FORM_LIST && HIWORD(wp) == LBN_DBLCLK) {
        OnDblClkList();
        return TRUE;
    }
    return FALSE;
}
