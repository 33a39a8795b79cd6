// The event-log file of an installation: "LOG\" + eight hexadecimal digits + ".LOG" under the
// program folder, one line of 32 hexadecimal digits per 16-byte record, CR LF line ends.
#pragma once
#include <windows.h>
#include "framework/CString.h"
#include "framework/CByteArray.h"
#include <string>
#include <string_view>
#include <vector>

const int kLogRecordSize = 16;
const int kLogLineDigits = 2 * kLogRecordSize;

// The log file of the data file named by documentPath, or empty when its title is not a file ID.
// Data files whose IDs differ only in the computer letter share one log file.
CString GetLogFilePath(const CString& documentPath);

// line becomes the 32 upper-case digits of the record.
void RecordToHex(CString& line, const BYTE record[kLogRecordSize]);
// Pairs of digits of text into record[0], record[1], ...; never more than 16 bytes. Bytes the text
// does not reach are left alone; a character that is no digit gives the value the pair computes.
void HexToRecord(const CString& text, BYTE* record);
void HexToRecord(std::string_view text, BYTE* record);
// One line of a log file into a record: its first 32 characters; bytes a short line does not
// reach read as 0xFF, the central's blank memory.
void LogLineToRecord(const CString& line, BYTE record[kLogRecordSize]);

// The largest log file read: far beyond any central's history.
const LONGLONG kMaxLogFileSize = 0x40000000;

enum class LogFileRead {
    Read,
    Missing,
    Failed,
    TooLarge,  // larger than kMaxLogFileSize: not read
    Partial,   // a read error part-way: what came before it was read
};
// The whole log file, at most 1 GB. While others may write it (the viewer's read), a file that
// shrank keeps what was read; otherwise (the merge, which replaces the file) a short read fails.
LogFileRead ReadWholeLogFile(const CString& path, std::string& content, bool othersMayWrite);

// The last lines of a log file as the viewer reads them: each line's first 32 characters (the
// CR of a CR LF left out), oldest first, and the number of lines the whole file has.
struct LogFileTail {
    // Line i takes the 32 characters from i * 32 on, of which its length are its own.
    std::string text;
    std::vector<unsigned char> lengths;
    size_t linesInFile = 0;

    size_t Count() const { return lengths.size(); }
    std::string_view Line(size_t i) const
    {
        return std::string_view(text).substr(i * kLogLineDigits, lengths[i]);
    }
};
// The file's last maxLines lines, read piece by piece while others may write it: the memory
// needed grows with maxLines only, however large the file (at most 1 GB, as the whole read).
// Lines are cut as a whole read cuts them: at LF, and a last line without its end counts.
// After a read error part-way (Partial) the tail holds the last lines read before it.
LogFileRead ReadLogFileTail(const CString& path, size_t maxLines, LogFileTail& tail);

// Tests put a disk of their own behind the log files' reads (one that fails); null: ReadFile.
using LogFileReader = BOOL (*)(HANDLE file, void* data, DWORD size, DWORD* done);
void SetLogFileReaderForTests(LogFileReader reader);

enum class LogMergeResult {
    Merged,       // the file holds the stored lines and the new records behind them
    CannotRead,   // the file exists but could not be read: left as it was
    CannotWrite,  // the new content could not be written or put in place: the file is as it was
};

// Appends the complete 16-byte records of records (in the reverse of their received order)
// behind the stored lines, leaving out those up to the first one equal to the last stored line.
// The file is replaced only once its new content is completely written; a missing file counts as
// empty, one that cannot be read is never overwritten. systemError, when given, gets the
// system's reason for a read or write that failed (0 when it gave none).
LogMergeResult MergeLogFile(const CString& logPath, const CByteArray& records, DWORD* systemError = nullptr);
