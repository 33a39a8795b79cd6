// "Dator ID": the letter that names this computer in every new file ID.
#pragma once
#include "framework/CDialog.h"
#include "framework/CEdit.h"

class ComputerIDDlg : public CDialog {
public:
    explicit ComputerIDDlg(CWnd* parent = nullptr);
    // The first character in upper case when it is a letter A to Z, else empty.
    static CString FilterId(const CString& text);
    // Runs the dialog modally, as MakeFileId asks when no letter is stored.
    static void Ask();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeId();

    CEdit m_edit;
    CString m_id;
};
