// "Port": the serial ports of local and remote (modem) programming and the product type,
// stored as "LocalPort", "RemotePort" and "Produkt". Only ports that open now are offered.
#pragma once
#include "framework/CDialog.h"
#include "framework/CListBox.h"

class PortDlg : public CDialog {
public:
    explicit PortDlg(CWnd* parent);
    // COM1 to COM9 that can be opened into both port lists; the two products.
    void FillLists();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CListBox m_productList;
    CListBox m_remoteList;
    CListBox m_localList;
};
