// Merging a log read into the installation's log file. The stored history is the only copy of
// records the central has since overwritten, so nothing here may lose it: a file that cannot be
// read is left alone, and the new content replaces the old only once it is completely on disk.
#include "eventlog/LogFile.h"
#include "files/ReplacingFile.h"
#include "forms/TextHelpers.h"
#include <string>
#include <vector>

namespace {
// Writes content beside path and then puts it in path's place in one step (a file marked
// read-only is refused there); the system's reason stays in GetLastError.
bool ReplaceFileContent(const CString& path, const std::string& content)
{
    DWORD attributes = ::GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    ReplacingFile file(path);
    return file.Begin() && file.Write(content.data(), DWORD(content.size())) && file.Commit();
}
}

LogMergeResult MergeLogFile(const CString& logPath, const CByteArray& records, DWORD* systemError)
{
    DWORD ignored;
    DWORD& reason = systemError ? *systemError : ignored;
    reason = ERROR_SUCCESS;
    if (logPath.IsEmpty()) return LogMergeResult::CannotWrite;
    std::string stored;
    // A missing file (or folder) counts as empty; one that exists but cannot be read (or is too
    // large to be read) is left alone.
    LogFileRead read = ReadWholeLogFile(logPath, stored, false);
    if (read != LogFileRead::Read && read != LogFileRead::Missing) {
        if (read == LogFileRead::Failed) reason = ::GetLastError();
        return LogMergeResult::CannotRead;
    }
    std::vector<std::string_view> storedLines = SplitTextLines(stored);

    // The new lines, the last record received first.
    int count = records.GetSize() / kLogRecordSize;
    std::vector<CString> newLines(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        RecordToHex(newLines[size_t(count - 1 - i)], records.GetData() + i * kLogRecordSize);

    // Only the lines behind the first one equal to the last stored line are new.
    size_t firstNew = 0;
    if (!storedLines.empty()) {
        std::string_view last = storedLines.back();
        for (size_t i = 0; i < newLines.size(); ++i) {
            if (newLines[i].str() == last) {
                firstNew = i + 1;
                break;
            }
        }
    }

    std::string out;
    out.reserve(stored.size() + storedLines.size() + (newLines.size() - firstNew) * (kLogLineDigits + 2));
    for (std::string_view line : storedLines) {
        out += line;
        out += "\r\n";
    }
    for (size_t i = firstNew; i < newLines.size(); ++i) {
        out += newLines[i].str();
        out += "\r\n";
    }
    if (ReplaceFileContent(logPath, out)) return LogMergeResult::Merged;
    reason = ::GetLastError();
    return LogMergeResult::CannotWrite;
}
