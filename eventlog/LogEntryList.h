// The decoded entries of one log file, the file's last line first: the viewer's whole list.
#pragma once
#include <cstddef>
#include "forms/LogDefinitions.h"
#include "framework/CString.h"
#include "eventlog/LogEntry.h"
#include "eventlog/LogFile.h"

class MemoryImage;

class LogEntryList {
public:
    LogEntryList() = default;
    ~LogEntryList() { Clear(); }
    LogEntryList(const LogEntryList&) = delete;
    LogEntryList& operator=(const LogEntryList&) = delete;

    // Reads and decodes the file's lines, its last maxEntries of them when it has more (its first
    // 32 characters; a line of any length or content gives an entry, and the lines after it are
    // read as well). A file that cannot be read gives no entries; FALSE then. A read error
    // part-way keeps the entries of the lines before it (LastRead() tells).
    BOOL Load(const CString& path, const LogDefinitions& definitions, const MemoryImage* textImage,
              size_t maxEntries = kAllLines);
    // How the last Load's read of the file went.
    LogFileRead LastRead() const { return lastRead_; }
    // Entries in front: the one added last comes first.
    void AddFront(LogEntry* entry);
    void Clear();

    LogEntry* Head() const { return head_; }
    size_t Count() const { return count_; }
    // The lines of the file last loaded: more than Count() when only its last ones were taken.
    size_t LinesInFile() const { return linesInFile_; }

    static constexpr size_t kAllLines = size_t(-1);

private:
    LogEntry* head_ = nullptr;
    size_t count_ = 0;
    size_t linesInFile_ = 0;
    LogFileRead lastRead_ = LogFileRead::Missing;
};
