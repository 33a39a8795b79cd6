/*
 * Turns a log file into a linked list that owns its entries. Load reads the whole file, turns each
 * line into a record and hands the decoded entry to AddFront, so the file's last line ends up at
 * the head.
 */
#include "link/LogEntryList.h"
#include "forms/TextHelpers.h"
#include "link/LogDecode.h"
#include "link/LogFile.h"
#include <cstring>
#include <string>

BOOL LogEntryList::Load(const CString& path, const LogDefinitions& definitions, const MemoryImage* textImage)
{
    // Emptied before the read, so a failed load leaves no entries of the previous file.
    Clear();
    std::string content;
    if (ReadWholeLogFile(path, content, true) != LogFileRead::Read) return FALSE;
    BYTE record[kLogRecordSize];
    CString digits;
    for (std::string_view line : SplitTextLines(content)) {
        // As LogLineToRecord: the first 32 characters, bytes a short line does not reach 0xFF.
        std::memset(record, 0xFF, sizeof record);
        digits = CString(std::string(line.substr(0, kLogLineDigits)));
        HexToRecord(digits, record);
        AddFront(DecodeLogRecord(record, definitions, textImage));
    }
    return TRUE;
}

void LogEntryList::AddFront(LogEntry* entry)
{
    if (!entry) return;
    entry->next = head_;
    // Both chains start out alike: a new entry's shown successor is its real one.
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
}
