#include "link/PortDlg.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "link/Comm.h"
#include "link/ProductSetting.h"
#include "res/resource.h"

namespace {
const char kDefaultPort[] = "COM2";

// The list box's own search: the first item that begins with the text, in any case.
BOOL SelectPrefix(const CListBox& list, const CString& text)
{
    return list.SendMessage(LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str())) != LB_ERR;
}

// The stored port, else COM2, else the first port there is.
void Preselect(const CListBox& list, const CString& stored)
{
    if (!stored.IsEmpty()) SelectPrefix(list, stored);
    if (list.GetCurSel() < 0) SelectPrefix(list, kDefaultPort);
    if (list.GetCurSel() < 0 && list.GetCount() > 0) list.SetCurSel(0);
}

// A list without a selection (no port could be opened) leaves its value as it was.
void StoreSelection(const CListBox& list, const char* entry)
{
    int sel = list.GetCurSel();
    if (sel < 0) return;
    CString text;
    list.GetText(sel, text);
    Profile::WriteString("", entry, text);
}
}

PortDlg::PortDlg(CWnd* parent) : CDialog(IDD_PORT, parent) {}

void PortDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_PRODUCTS, m_productList);
    DDX_Control(pDX, IDC_REMOTE_PORTS, m_remoteList);
    DDX_Control(pDX, IDC_LOCAL_PORTS, m_localList);
}

void PortDlg::FillLists()
{
    for (int i = 1; i <= 9; ++i) {
        CString name;
        name.Format("COM%d", i);
        if (!PortExists(name)) continue;
        m_localList.AddString(name);
        m_remoteList.AddString(name);
    }
    m_productList.AddString(Product::Ostavik);
    m_productList.AddString(Product::KD375);
}

BOOL PortDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillLists();
    Preselect(m_localList, Profile::GetString("", Names::LocalPort));
    Preselect(m_remoteList, Profile::GetString("", Names::RemotePort));
    BOOL kd375 = Profile::GetString("", Product::Entry) == Product::KD375;
    m_productList.SetCurSel(kd375 ? 1 : 0);
    return TRUE;
}

void PortDlg::OnOK()
{
    StoreSelection(m_localList, Names::LocalPort);
    StoreSelection(m_remoteList, Names::RemotePort);
    StoreSelection(m_productList, Product::Entry);
    EndDialog(IDOK);
}
