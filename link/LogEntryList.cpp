#include "link/LogEntryList.h"
#include "forms/TextHelpers.h"
#include "framework/CHandle.h"
#include "link/LogDecode.h"
#include "link/LogFile.h"
#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Far beyond any central's history; a larger file is refused rather than read into memory.
const LONGLONG kMaxLogFileSize = 0x40000000;

bool ReadLogFile(const CString& path, std::string& content)
{
    content.clear();
    CHandle file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid()) return false;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 || size.QuadPart > kMaxLogFileSize) return false;
    content.resize(size_t(size.QuadPart));
    size_t done = 0;
    while (done < content.size()) {
        DWORD chunk = DWORD(std::min<size_t>(content.size() - done, 1 << 20));
        DWORD got = 0;
        if (!::ReadFile(file.Get(), &content[done], chunk, &got, nullptr) || got == 0) break;
        done += got;
    }
    // A file that shrank while it was read keeps what was read.
    content.resize(done);
    return true;
}
}

BOOL LogEntryList::Load(const CString& path, const LogDefinitions& definitions, const MemoryImage* textImage)
{
    Clear();
    std::string content;
    if (!ReadLogFile(path, content)) return FALSE;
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
