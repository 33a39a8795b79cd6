// The modeless search dialog: find, open and delete data files; also shows what the last export
// or import copied and did not copy.
#pragma once
#include "framework/CComboBox.h"
#include "framework/CDialog.h"
#include "framework/CListBox.h"
#include "framework/CStringList.h"
#include "framework/CTabCtrl.h"
#include <string>
#include <vector>

class DataFile;

class SeekDlg : public CDialog {
public:
    // Makes the window at once, hidden, with "Sök i index" checked.
    explicit SeekDlg(CWnd* parent = nullptr);
    ~SeekDlg() override;

    // Refills the list when it shows the copied or not-copied files.
    void RefreshCopyLists();
    // The tab whose list is shown: 0 found, 1 copied, 2 not copied.
    int GetShownTab() const { return shownTab; }

    // Without the index: appends the line of every file listed in "DATA.ZTI" whose values hold
    // every word (each word within one value). FALSE when the index cannot be opened.
    static BOOL SearchFiles(const CStringList& words, CStringList& results);
    // The file loads (no messages) and every word occurs, upper case, in one of its values.
    static BOOL FileMatchesWords(const CString& path, const CStringList& words);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    void OnSearch();
    void OnTabChanged();
    void AddToHistory(const CString& text);
    // The words of text; an unclosed quote is reported (message 42) and its word dropped.
    void ParseSearchWords(const CString& text, CStringList& words);
    void FillResultList();
    // What the list box shows of a line: its texts after the key; on the copy lists a line
    // without any names its file (made in named).
    const char* RowText(const CString& line, CString& named) const;
    void SetTabStops();
    void ClearFileInfo();
    void ShowFileInfo();
    void OnOpenFile();
    void OnDeleteFile();
    // Takes every line that names the deleted file out of each list kept in its folder (and out
    // of the list box when shown): keys that differ only in case name the same file.
    void ForgetFile(const CString& folder, const CString& key);
    // The element of the shown list that the list box's selection stands for; null when none.
    POSITION GetSelectedLine() const;
    CString GetSelectedKey() const;
    // folder + key + ".ZTD" of the selection; FALSE when nothing is selected or the key is no
    // plain file name.
    BOOL GetFilePath(CString& path) const;
    CString ShownFolder() const;
    CStringList& ShownList() const;
    // Where the shown list's file lines begin: the copy lists start with their folder.
    int FirstFileLine() const { return shownTab == 0 ? 0 : 1; }

    static BOOL MatchesWords(DataFile& file, const CString& path, const std::vector<std::string>& upperWords);

    CListBox list;
    CTabCtrl tabs;
    CComboBox history;
    int shownTab = 0;
};

// The one search dialog, made hidden by the document for the whole run.
extern SeekDlg* theSeekDlg;
