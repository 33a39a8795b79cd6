// "Exportera": copies data files unchanged into another folder (a diskette) to be imported
// elsewhere: all files of the index, those changed since a date, the open file, or the files
// of one of the search dialog's lists. What was and was not copied goes to the lists
// "Kopierade" and "Ej kopierade"; the day of the export becomes the date offered next time.
#pragma once
#include <ctime>
#include "framework/CDialog.h"
#include "framework/CStringList.h"

class CDocument;

class ExportDlg : public CDialog {
public:
    // doc: the open document ("Aktuell"), or null when there is none.
    explicit ExportDlg(CDocument* doc, CWnd* parent = nullptr);

    // "ÅÅÅÅ-MM-DD" (single digits allowed, anything after a third '-' ignored) as local
    // midnight at the start of that day; message 54 and FALSE for anything else.
    static BOOL ParseDate(const CString& text, time_t& when);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL CollectFiles();
    BOOL CollectChanged();
    BOOL CollectList();
    BOOL CollectCurrent();
    void CopyFiles();
    // FALSE without a message when the target is not older than the source or the source is no
    // whole data file; a failed copy asks whether to retry, skip the file or skip the rest.
    BOOL CopyOneFile(const CString& source, const CString& target, BOOL& skipRest);
    // Today, or the day of the oldest file that failed, so the next export by date offers it.
    void WriteLatestExport() const;

    CString m_target;
    CString m_source;
    CStringList m_files;
    CDocument* m_doc;
    // Modification time of the oldest file that was to be copied and was not; 0xFFFFFFFF for none.
    UINT m_oldestFailed = 0xFFFFFFFFu;
};
