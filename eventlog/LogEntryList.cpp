/*
 * Reads a log file's last lines oldest first, decodes each one and pushes it on the front of an
 * owned chain, so the newest line ends up at the head.
 */
#include "eventlog/LogEntryList.h"
#include "eventlog/LogDecode.h"
#include "eventlog/LogFile.h"
#include <cstring>
#include <string>

BOOL LogEntryList::Load(const CString& path, const LogDefinitions& definitions, const MemoryImage* textImage,
                        size_t maxEntries)
{
    // Runs before the read, so a failed load leaves an empty list and pointers to the earlier
    // entries are no longer valid.
    Clear();
    LogFileTail tail;
    lastRead_ = ReadLogFileTail(path, maxEntries, tail);
    if (lastRead_ != LogFileRead::Read && lastRead_ != LogFileRead::Partial) return FALSE;
    linesInFile_ = tail.linesInFile;
    BYTE record[kLogRecordSize];
    for (size_t i = 0; i < tail.Count(); ++i) {
        // As LogLineToRecord: the first 32 characters, bytes a short line does not reach 0xFF.
        std::memset(record, 0xFF, sizeof record);
        HexToRecord(tail.Line(i), record);
        AddFront(DecodeLogRecord(record, definitions, textImage));
    }
    return TRUE;
}

void LogEntryList::AddFront(LogEntry* entry)
{
    if (!entry) return;
    entry->next = head_;
    // Both chains get the same link: until a filter relinks nextShown, the shown list is the whole
    // list.
    entry->nextShown = head_;
    head_ = entry;
    ++count_;
}

void LogEntryList::Clear()
{
    while (head_) {
        LogEntry* next = head_->next;
        delete head_;
        head_ = next;
    }
    count_ = 0;
    linesInFile_ = 0;
}
