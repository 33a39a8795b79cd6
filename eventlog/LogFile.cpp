#include "eventlog/LogFile.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/CHandle.h"
#include <algorithm>
#include <cstring>

CString GetLogFilePath(const CString& documentPath)
{
    UINT value = 0;
    char letter = 0;
    if (!ParseFileId(ExtractFileTitle(documentPath), &value, &letter)) return CString();
    char digits[9];
    for (int i = 7; i >= 0; --i) {
        UINT d = value & 0xF;
        digits[i] = char(d < 10 ? '0' + d : 'A' + (d - 10));
        value >>= 4;
    }
    digits[8] = 0;
    return GetProgramDir() + Names::LogDir + digits + ".LOG";
}

void RecordToHex(CString& line, const BYTE record[kLogRecordSize])
{
    static const char kDigits[] = "0123456789ABCDEF";
    char text[kLogLineDigits];
    for (int i = 0; i < kLogRecordSize; ++i) {
        text[2 * i] = kDigits[record[i] >> 4];
        text[2 * i + 1] = kDigits[record[i] & 0xF];
    }
    line = CString(text, kLogLineDigits);
}

namespace {
// '0'-'9' give 0-9, anything else its code less 55 ('A'-'F' give 10-15); the pair is cut to 8 bits.
int DigitValue(unsigned char c)
{
    return c >= '0' && c <= '9' ? c - '0' : int(c) - 55;
}
}

void HexToRecord(std::string_view text, BYTE* record)
{
    // Upper-cased as the text's own letters are, character by character.
    auto digit = [&](size_t i) { return DigitValue(CString::ToUpper1252(static_cast<unsigned char>(text[i]))); };
    for (size_t i = 0; i + 1 < text.size() && i / 2 < size_t(kLogRecordSize); i += 2)
        record[i / 2] = BYTE((digit(i) * 16 + digit(i + 1)) & 0xFF);
}

void HexToRecord(const CString& text, BYTE* record)
{
    HexToRecord(std::string_view(text.str()), record);
}

void LogLineToRecord(const CString& line, BYTE record[kLogRecordSize])
{
    std::memset(record, 0xFF, kLogRecordSize);
    HexToRecord(line.Left(kLogLineDigits), record);
}

namespace {
LogFileReader gReader = nullptr;

BOOL ReadLogBytes(HANDLE file, void* data, DWORD size, DWORD* done)
{
    return gReader ? gReader(file, data, size, done) : ::ReadFile(file, data, size, done, nullptr);
}

// The log file opened for a sequential read, and its size; Read when both are had.
LogFileRead OpenLogFile(const CString& path, bool othersMayWrite, CHandle& file, LONGLONG& size)
{
    DWORD share = FILE_SHARE_READ | (othersMayWrite ? FILE_SHARE_WRITE : 0);
    file.Reset(::CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid()) {
        DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? LogFileRead::Missing
                                                                              : LogFileRead::Failed;
    }
    LARGE_INTEGER got;
    if (!::GetFileSizeEx(file.Get(), &got) || got.QuadPart < 0) return LogFileRead::Failed;
    if (got.QuadPart > kMaxLogFileSize) return LogFileRead::TooLarge;
    size = got.QuadPart;
    return LogFileRead::Read;
}

// The last lines' first characters, in a ring that keeps at most a given number of them, each in
// a slot of 32 characters.
class TailRing {
public:
    explicit TailRing(size_t capacity) : capacity_(capacity) {}
    void Add(const char* line, size_t length)
    {
        ++count_;
        if (capacity_ == 0) return;
        if (lengths_.size() < capacity_) {
            text_.append(line, length).append(kLogLineDigits - length, '\0');
            lengths_.push_back((unsigned char)length);
            return;
        }
        if (length) text_.replace(next_ * kLogLineDigits, length, line, length);
        lengths_[next_] = (unsigned char)length;
        if (++next_ == capacity_) next_ = 0;
    }
    void MoveTo(LogFileTail& tail)
    {
        // The oldest line first.
        std::rotate(text_.begin(), text_.begin() + std::ptrdiff_t(next_ * kLogLineDigits), text_.end());
        std::rotate(lengths_.begin(), lengths_.begin() + std::ptrdiff_t(next_), lengths_.end());
        tail.text = std::move(text_);
        tail.lengths = std::move(lengths_);
        tail.linesInFile = count_;
    }

private:
    size_t capacity_;
    size_t count_ = 0;
    size_t next_ = 0;  // the oldest slot once the ring is full
    std::string text_;
    std::vector<unsigned char> lengths_;
};
}

LogFileRead ReadLogFileTail(const CString& path, size_t maxLines, LogFileTail& tail)
{
    tail = LogFileTail();
    CHandle file;
    LONGLONG size = 0;
    LogFileRead opened = OpenLogFile(path, true, file, size);
    if (opened != LogFileRead::Read) return opened;
    TailRing ring(maxLines);
    // The line being read: its first characters (one more than a record's digits, for a CR that
    // ends a line of exactly 32) and its whole length.
    const size_t kKept = kLogLineDigits + 1;
    char line[kKept];
    size_t length = 0;
    std::vector<char> buffer(1 << 20);
    LONGLONG left = size;
    // A file that grows meanwhile is read as far as it was long: a writer cannot keep this going.
    while (left > 0) {
        DWORD got = 0;
        DWORD chunk = DWORD(std::min<LONGLONG>(left, LONGLONG(buffer.size())));
        if (!ReadLogBytes(file.Get(), buffer.data(), chunk, &got)) {
            // The line the error cut is not a line of the file.
            ring.MoveTo(tail);
            return LogFileRead::Partial;
        }
        // A file that shrank meanwhile ends here.
        if (got == 0) break;
        left -= got;
        const char* p = buffer.data();
        const char* end = p + got;
        while (p < end) {
            // Empty lines one after another, the most a file can have, without a search each.
            if (length == 0 && *p == '\n') {
                ring.Add(line, 0);
                ++p;
                continue;
            }
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const char* stop = lf ? lf : end;
            size_t n = size_t(stop - p);
            if (length < kKept) std::memcpy(line + length, p, std::min(n, kKept - length));
            length += n;
            if (!lf) break;
            size_t kept = std::min(length, kKept);
            if (kept > 0 && length <= kKept && line[kept - 1] == '\r') --kept;
            ring.Add(line, std::min(kept, size_t(kLogLineDigits)));
            length = 0;
            p = lf + 1;
        }
    }
    // A last line without its end keeps every character, a CR too.
    if (length > 0) ring.Add(line, std::min(length, size_t(kLogLineDigits)));
    ring.MoveTo(tail);
    return LogFileRead::Read;
}

LogFileRead ReadWholeLogFile(const CString& path, std::string& content, bool othersMayWrite)
{
    content.clear();
    CHandle file;
    LONGLONG fileSize = 0;
    LogFileRead opened = OpenLogFile(path, othersMayWrite, file, fileSize);
    if (opened != LogFileRead::Read) return opened;
    content.resize(size_t(fileSize));
    size_t done = 0;
    while (done < content.size()) {
        DWORD chunk = DWORD(std::min<size_t>(content.size() - done, 1 << 20));
        DWORD got = 0;
        if (!ReadLogBytes(file.Get(), &content[done], chunk, &got) || got == 0) {
            if (!othersMayWrite) return LogFileRead::Failed;
            break;
        }
        done += got;
    }
    content.resize(done);
    return LogFileRead::Read;
}

void SetLogFileReaderForTests(LogFileReader reader)
{
    gReader = reader;
}
