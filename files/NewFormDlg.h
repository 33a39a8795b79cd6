// "Välj system": picks a form template from "FORM.ZTI", optionally only those whose system
// name or root label holds a filter text; gives back the template's file name and system.
#pragma once
#include "framework/CDialog.h"
#include "framework/CListBox.h"
#include "framework/CStringList.h"

class NewFormDlg : public CDialog {
public:
    explicit NewFormDlg(CWnd* parent = nullptr);
    void SetSystem(const CString& filter) { m_filter = filter; }
    // Valid after IDOK.
    CString GetSystem() const { return m_system; }
    CString GetFormFile() const { return m_formFile; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDblClkList();

    CListBox m_list;
    CStringList m_lines;
    CString m_system;
    CString m_formFile;
    CString m_filter;
};
