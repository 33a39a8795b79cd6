/*
 * Formats parts of a 16-byte record as text: dates, numbers, bit lists and user names, and whole
 * entries for alarms, disconnections and reconnections. Positions arrive as decimal text; they go
 * through ParseDecimal and then LogRangeInRecord before a byte is read, and a position outside the
 * record gives the noText string. The whole-entry functions join such pieces with CR LF, the
 * separator at which an entry is later cut into lines. The date also supplies the entry's dateKey,
 * which the viewer's date filter compares.
 */
#include "eventlog/LogFormat.h"
#include "eventlog/LogFile.h"
#include "eventlog/LogStrings.h"
#include "eventlog/LogTexts.h"
#include "files/UserNameTable.h"
#include <climits>
#include <cstring>
#include <ctime>

// Empty text and text with anything but digits, signs and blanks included, give 0, so such a
// position names the record's first byte. Values too large stop at INT_MAX, which the range check
// then refuses.
int ParseDecimal(const CString& text)
{
    if (text.IsEmpty()) return 0;
    long long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return 0;
        if (value < INT_MAX) value = value * 10 + (c - '0');
    }
    return value > INT_MAX ? INT_MAX : int(value);
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

BYTE HexPairToByte(const char* p)
{
    return BYTE(HexDigitValue(p[0]) * 16 + HexDigitValue(p[1]));
}

bool LogRangeInRecord(long long position, long long count)
{
    // The sum is formed in 64 bits, so a position of INT_MAX cannot wrap around. A six-byte date
    // fits at position 10 (10 + 6 = 16) but not at 11.
    return position >= 0 && count >= 0 && position + count <= kLogRecordSize;
}

CString LogFormatText(const CString& text)
{
    CString out = text;
    out.Replace("\n", "\r\n");
    return out;
}

namespace {
// Zeller's rule, for a platform that cannot convert the date.
int Weekday(int year, int month, int day)
{
    // The rule counts January and February as months 13 and 14 of the year before. For 1 March
    // 2024 the sum is 1 + 10 + 24 + 6 + 5 + 100 = 146, its remainder 6, and the result 5, a
    // Friday.
    if (month < 3) { month += 12; --year; }
    int k = year % 100, j = year / 100;
    int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7; // 0 = Saturday
    return (h + 6) % 7;                                                  // 0 = Sunday
}
}

CString LogFormatDate(const BYTE* record, const CString& position, UINT* dateKey)
{
    const LogStrings& s = LogStrings::Get();
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 6)) return s.noText;
    int second = record[p], minute = record[p + 1], hour = record[p + 2];
    int day = record[p + 3], month = record[p + 4], yearByte = record[p + 5];
    CString text;
    // An invalid date is still shown with its raw numbers, but *dateKey is left as the caller set
    // it.
    if (second > 59 || minute > 59 || hour > 23 || day < 1 || day > 31 || month < 1 || month > 12) {
        text.Format(s.invalidDate, yearByte, month, day, hour, minute, second);
        return text;
    }
    int year = 2000 + yearByte;
    *dateKey = UINT(year * 10000 + month * 100 + day);

    // The calendar decides the weekday (and rolls 31 April over to 1 May); the day and month
    // shown stay the record's own.
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    // mktime normalises t in place and sets tm_wday. Where it cannot represent the date, the
    // weekday is computed here and the year set again, since the text below reads both from t.
    if (std::mktime(&t) == time_t(-1)) {
        t.tm_wday = Weekday(year, month, day);
        t.tm_year = year - 1900;
    }
    text.Format("%s, %d %s %d, %02d:%02d.%02d", s.weekday[t.tm_wday % 7].c_str(), day, s.month[month - 1].c_str(),
                t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

CString LogFormatByte(const BYTE* record, const CString& position)
{
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 1)) return LogStrings::Get().noText;
    CString text;
    text.Format("%d", record[p]);
    return text;
}

// The argument is "position" or "position:count". Bits that are 0 are listed, numbered from 1 at
// the lowest bit of the first byte: with "4:2", byte 4 = 0xFF and byte 5 = 0xFB, only bit 2 of the
// second byte is clear, giving 8 + 2 + 1 = "11".
CString LogFormatBitList(const BYTE* record, const CString& argument)
{
    long long p, n = 1;
    int colon = argument.Find(':');
    if (colon >= 0) {
        p = ParseDecimal(argument.Left(colon));
        n = ParseDecimal(argument.Mid(colon + 1));
    } else {
        p = ParseDecimal(argument);
    }
    // Tested before the range, so a count of 0 gives empty text whatever the position.
    if (n == 0) return CString();
    if (!LogRangeInRecord(p, n)) return LogStrings::Get().noText;
    CString text;
    char number[8];
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < 8; ++j)
            if (!(record[p + k] & (1 << j))) {
                std::snprintf(number, sizeof number, "%d ", k * 8 + j + 1);
                text += number;
            }
    text.TrimRight();
    return text;
}

CString LogFormatUserName(const BYTE* record, const CString& position)
{
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 1)) return LogStrings::Get().noText;
    int b = record[p];
    // A byte beyond the table or with an empty name is shown as its number.
    if (b < kUserNameCount && !UserNameTable[b].IsEmpty()) return UserNameTable[b];
    CString text;
    text.Format("%d", b);
    return text;
}

// Expects six hexadecimal digits, a colon and six more, text colour first. Without the colon at
// index 6 both colours stay as they were; "FF0000:FFFF" gives red on RGB(255, 255, 0), the missing
// blue counting as 0.
void ParseLogColours(const CString& text, COLORREF* textColour, COLORREF* backgroundColour)
{
    if (text.GetLength() < 7 || text[6] != ':') return;
    // Digits missing at the end count as 0; never read past the text.
    char digits[14] = {};
    std::memcpy(digits, text.c_str(), size_t(text.GetLength() < 13 ? text.GetLength() : 13));
    *textColour = RGB(HexPairToByte(digits + 0), HexPairToByte(digits + 2), HexPairToByte(digits + 4));
    *backgroundColour = RGB(HexPairToByte(digits + 7), HexPairToByte(digits + 9), HexPairToByte(digits + 11));
}

CString LogFormatAlarm(const BYTE* record, UINT* dateKey)
{
    const LogStrings& s = LogStrings::Get();
    // The date takes bytes 1 to 6, seconds first, as in the other built-in entries.
    return s.titleAlarm + "\r\n" + LogFormatDate(record, "1", dateKey) + "\r\n" + LogFormatMpUnit(record, "8");
}

CString LogFormatAutoDisconnect(const BYTE* record, UINT* dateKey)
{
    const LogStrings& s = LogStrings::Get();
    CString text = s.titleAutoOff + "\r\n" + LogFormatDate(record, "1", dateKey) + "\r\n";
    text += LogFormatMpUnit(record, "8") + "\r\n" + LogFormatMpUnit(record, "10") + "\r\n";
    text += LogFormatMpUnit(record, "12") + "\r\n" + LogFormatMpUnit(record, "14");
    return text;
}

namespace {
// Shared by manual disconnection and reconnection, which differ only in their title: byte 7 is the
// user, byte 14 the position handed to LogFormatMpUnit.
CString ManualSection(const CString& title, const BYTE* record, UINT* dateKey)
{
    const LogStrings& s = LogStrings::Get();
    return title + "\r\n" + LogFormatDate(record, "1", dateKey) + "\r\n" + s.user + LogFormatUserName(record, "7") +
           "\r\n" + LogFormatMpUnit(record, "14");
}
}

CString LogFormatManualDisconnect(const BYTE* record, UINT* dateKey)
{
    return ManualSection(LogStrings::Get().titleManualOff, record, dateKey);
}

CString LogFormatManualReconnect(const BYTE* record, UINT* dateKey)
{
    return ManualSection(LogStrings::Get().titleManualOn, record, dateKey);
}
