// Names as the central stores them, and the item kinds that read the text image freely.
#include "eventlog/LogTexts.h"
#include "eventlog/LogFormat.h"
#include "eventlog/LogStrings.h"
#include "forms/CentralLetters.h"
#include "forms/MemoryImage.h"
#include <algorithm>
#include <climits>
#include <cstring>

namespace {
// The image holds the byte addresses a field position can name.
const long long kImageEnd = 0x10000000;

bool IsGap(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
}

const char* DecodeDeviceText(BYTE* buffer, int count)
{
    count = std::clamp(count, 0, kDeviceTextSize);
    buffer[count] = 0;
    // 0xFF is blank memory: dropped, the rest moves up.
    int written = 0;
    for (int i = 0; i < kDeviceTextSize; ++i) {
        BYTE c = buffer[i];
        if (c != 0xFF) buffer[written++] = LetterFromCentral(c);
    }
    buffer[written] = 0;
    // A field padded with blanks loses them; the text's own end counts as padding too.
    for (int i = count - 1; i >= 0 && (buffer[i] == ' ' || buffer[i] == 0); --i) buffer[i] = 0;
    if (!buffer[0]) return LogStrings::Get().noText.c_str();
    return reinterpret_cast<const char*>(buffer);
}

int ScanNumber(const char** cursor)
{
    const char* p = *cursor;
    while (IsGap(*p)) ++p;
    if (*p < '0' || *p > '9') {
        *cursor = p;
        return -1;
    }
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value < INT_MAX) value = value * 10 + (*p - '0');
    while (IsGap(*p)) ++p;
    if (*p == ':' || *p == ',' || *p == ';') ++p;
    while (IsGap(*p)) ++p;
    *cursor = p;
    return value > INT_MAX ? INT_MAX : int(value);
}

namespace {
CString ReadDeviceText(const MemoryImage& image, long long address, int count)
{
    if (address < 0 || address + count > kImageEnd) return LogStrings::Get().noText;
    BYTE buffer[kDeviceTextSize + 1];
    std::memset(buffer, 0xFF, sizeof buffer);
    image.Read(int(address), count, buffer);
    return DecodeDeviceText(buffer, count);
}
}

CString ReadDeviceName(const MemoryImage& image, long long address)
{
    return ReadDeviceText(image, address, kDeviceTextSize);
}

CString LogGetText(const BYTE* record, const CString& itemText, const MemoryImage* textImage)
{
    const char* cursor = itemText.c_str();
    int position = ScanNumber(&cursor);
    int base = ScanNumber(&cursor);
    int stride = ScanNumber(&cursor);
    int length = ScanNumber(&cursor);
    if (position < 0 || base < 0 || stride < 0 || length < 0) return "logGetText(" + itemText + ")";
    if (!LogRangeInRecord(position, 1) || !textImage) return LogStrings::Get().noText;
    // Never more than the 16 characters a name has, and never bytes that were not read.
    int count = std::min(std::min(length, 255), kDeviceTextSize);
    long long address = (long long)record[position] * stride + base;
    return ReadDeviceText(*textImage, address, count);
}

CString LogIfPosition(const BYTE* record, const CString& itemText, const MemoryImage*)
{
    const char* cursor = itemText.c_str();
    int position = ScanNumber(&cursor);
    int value = ScanNumber(&cursor);
    if (position < 0 || value < 0) return "logIfPosition(" + itemText + ")";
    if (!LogRangeInRecord(position, 1)) return LogStrings::Get().noText;
    return record[position] == value ? CString(cursor) : CString();
}
