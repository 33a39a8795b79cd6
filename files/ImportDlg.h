// "Importera": brings every data file of another folder (a diskette) into "FILES\". A file
// under the current system password is copied unchanged, one under another password is
// re-saved under the current one once that password is given, and a file of an installation
// already stored is merged into it (the device settings from the imported file, the customer
// information from the stored one) unless the old customer information is to be replaced.
#pragma once
#include "framework/CDialog.h"
#include "framework/CStringList.h"

class ImportDlg : public CDialog {
public:
    explicit ImportDlg(const CString& systemPassword, CWnd* parent = nullptr);

protected:
    void OnOK() override;

private:
    void ListFiles();
    void ImportFiles();
    BOOL CopyOrConvert(const CString& source, const CString& target);
    BOOL MergeFiles(const CString& source, const CString& target);

    CString m_source;
    CString m_systemName;
    CString m_password;
    BOOL m_replace = FALSE;
    CStringList m_names;
};
