/*
 * Finds, reads and converts log files, whose lines hold one record each as hexadecimal text. The
 * path comes from the file ID in the document's title. RecordToHex writes a record as text, and
 * LogLineToRecord goes the other way through HexToRecord. ReadWholeLogFile delivers the raw text
 * and tells a missing file from one that could not be read.
 */
#include "link/LogFile.h"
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
    // Filled from the lowest four bits backwards, which keeps leading zeros: 0x1A2B becomes
    // "00001A2B".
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

// Bytes the text does not reach keep their old value, so callers fill the record first. An odd
// last digit is dropped. Other characters are not refused: "GF" gives 16 * 16 + 15 = 271, cut to
// 0x0F.
void HexToRecord(const CString& text, BYTE* record)
{
    CString upper = text;
    upper.MakeUpper();
    const unsigned char* s = reinterpret_cast<const unsigned char*>(upper.c_str());
    int length = upper.GetLength();
    for (int i = 0; i < length - 1 && i / 2 < kLogRecordSize; i += 2)
        record[i / 2] = BYTE((DigitValue(s[i]) * 16 + DigitValue(s[i + 1])) & 0xFF);
}

void LogLineToRecord(const CString& line, BYTE record[kLogRecordSize])
{
    std::memset(record, 0xFF, kLogRecordSize);
    HexToRecord(line.Left(kLogLineDigits), record);
}

LogFileRead ReadWholeLogFile(const CString& path, std::string& content, bool othersMayWrite)
{
    // Far beyond any central's history; a larger file is refused rather than read into memory.
    const LONGLONG kMaxLogFileSize = 0x40000000;
    content.clear();
    // Without othersMayWrite the open fails while another handle has the file open for writing,
    // and no new writer can open it during the read.
    DWORD share = FILE_SHARE_READ | (othersMayWrite ? FILE_SHARE_WRITE : 0);
    CHandle file(::CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid()) {
        DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? LogFileRead::Missing
                                                                              : LogFileRead::Failed;
    }
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 || size.QuadPart > kMaxLogFileSize)
        return LogFileRead::Failed;
    content.resize(size_t(size.QuadPart));
    size_t done = 0;
    while (done < content.size()) {
        // At most 1 MiB a call, which also keeps the count within a DWORD.
        DWORD chunk = DWORD(std::min<size_t>(content.size() - done, 1 << 20));
        DWORD got = 0;
        if (!::ReadFile(file.Get(), &content[done], chunk, &got, nullptr) || got == 0) {
            // With writers allowed the file may have shrunk since its size was taken, so an early
            // end or a read error keeps what has arrived. Otherwise it fails the whole read.
            if (!othersMayWrite) return LogFileRead::Failed;
            break;
        }
        done += got;
    }
    // Cuts off the zero bytes that resize put in for data that never came.
    content.resize(done);
    return LogFileRead::Read;
}
