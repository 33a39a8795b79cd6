// The decoded entries of one log file, the file's last line first: the viewer's whole list.
#pragma once
#include <cstddef>
#include "forms/LogDefinitions.h"
#include "framework/CString.h"
#include "link/LogEntry.h"

class MemoryImage;

class LogEntryList {
public:
    LogEntryList() = default;
    ~LogEntryList() { Clear(); }
    LogEntryList(const LogEntryList&) = delete;
    LogEntryList& operator=(const LogEntryList&) = delete;

    // Reads and decodes every line of the file (its first 32 characters; a line of any length or
    // content gives an entry, and the lines after it are read as well). A file that cannot be
    // read gives no entries; FALSE then.
    BOOL Load(const CString& path, const LogDefinitions& definitions, const MemoryImage* textImage);
    // Entries in front: the one added last comes first.
    void AddFront(LogEntry* entry);
    void Clear();

    LogEntry* Head() const { return head_; }
    size_t Count() const { return count_; }

private:
    LogEntry* head_ = nullptr;
    size_t count_ = 0;
};
