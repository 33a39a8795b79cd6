// One index file of "INDEX\" ("DATA.ZTI" or "FORM.ZTI") held in memory: its lines in file
// order, found by key (the text before the first TAB). A key names a file, and file names
// ignore case, so keys that differ only in case name the same file. It is read once when opened and
// written back once, so bulk work costs one read and one write of the file. Changes reach
// the file only through Close, which replaces it as a whole.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>
#include "framework/CHandle.h"
#include "framework/CStringList.h"

class IndexFile {
public:
    explicit IndexFile(const CString& name) : name_(name) {}
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    // Opens the file to be changed, created when missing and shared with nobody, and reads its
    // lines; with showError a failure shows the system's reason and string 4 with the index's name.
    BOOL Open(BOOL showError = TRUE);
    // Reads the lines of a search, the file shared with other readers and closed again: an
    // index that may not be written (a write-protected medium) is searched all the same, and
    // a missing one has no lines.
    BOOL OpenToRead(BOOL showError = TRUE);
    // Opens the file to be written afresh: its old lines are not read.
    BOOL Create();
    bool IsOpen() const { return file_.IsValid(); }
    const CString& Name() const { return name_; }

    // Removes the line feeds, removes the lines with the same key, appends the line.
    BOOL Add(const CString& line);
    // Appends the line (line feeds removed) without looking for its key.
    BOOL Append(const CString& line);
    // Removes every line with this key, whatever its case; FALSE when there is none.
    BOOL Remove(const CString& key);
    // Appends every line whose search text holds every word (upper case of Windows-1252).
    void Search(const CStringList& words, CStringList& results) const;
    int GetLineCount() const { return alive_; }

    // Writes the lines back when they changed, then closes; on failure the file keeps its old lines,
    // and with showError the system's reason and IDS_CANNOT_SAVE_FILE with the index's name are shown.
    BOOL Close(BOOL showError = FALSE);
    // The system's reason for the last Open, Create or Close that failed.
    DWORD GetError() const { return error_; }

    static CString KeyOf(const CString& line);
    static CString SearchTextOf(const CString& line);
    // The index folder's path of an index name.
    static CString PathOf(const CString& name);

private:
    void Reset();
    BOOL ReadLines(BOOL showError);
    void AddLine(std::string line);
    BOOL WriteBack();
    // The key lookup is made on the first change only: a search needs none.
    void IndexKeys();

    CString name_;
    CHandle file_;
    std::vector<std::string> lines_;
    std::vector<bool> removed_;
    std::unordered_map<std::string, std::vector<size_t>> keys_;  // live lines by key in capitals
    bool keysIndexed_ = false;
    int alive_ = 0;
    bool dirty_ = false;
    DWORD error_ = ERROR_SUCCESS;
};
