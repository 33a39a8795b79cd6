// "Importera": brings every data file of another folder (a diskette) into "FILES\". A file
// under the current system password is copied unchanged, one under another password is
// re-saved under the current one once that password is given, and a file of an installation
// already stored is merged into it (the device settings from the imported file, the customer
// information from the stored one) unless the old customer information is to be replaced.
#pragma once
#include "files/FailureReasons.h"
#include "framework/CDialog.h"
#include "framework/CStringList.h"

class ImportDlg : public CDialog {
public:
    explicit ImportDlg(const CString& systemPassword, CWnd* parent = nullptr);

    // The stored files the import wrote, so that a document showing one of them can follow.
    const CStringList& GetWrittenFiles() const { return m_written; }
    // A file's name in "FILES\": its file ID (the key it keeps, or its title in capitals when
    // that is one) and ".ZTD", so one installation has one file and one index line whatever the
    // case of the name it came by; the name as found when neither is a file ID.
    static CString TargetName(const CString& foundName, const CString& storedKey);
    // The key of a file's line in "Ej kopierade": the name it was found by without ".ZTD", so
    // the folder, the key and ".ZTD" lead back to that very file.
    static CString FoundKey(const CString& foundName);

protected:
    void OnOK() override;

private:
    void ListFiles();
    void ImportFiles();
    // Both give the index line of what they wrote, and note why a write failed.
    BOOL CopyOrConvert(const CString& source, const CString& target, CString& line);
    BOOL MergeFiles(const CString& source, const CString& target, CString& line);

    CString m_source;
    CString m_systemName;
    CString m_password;
    BOOL m_replace = FALSE;
    CStringList m_names;
    CStringList m_written;
    FailureReasons m_reasons;
};
