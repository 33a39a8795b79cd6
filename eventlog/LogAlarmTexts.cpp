// Areas and alarm inputs named by bit masks of a record, with the names configured for them.
#include "eventlog/LogTexts.h"
#include "eventlog/LogFormat.h"
#include "eventlog/LogStrings.h"
#include "forms/MemoryImage.h"
#include <cstdio>

namespace {
// Lines end without trailing blanks or line breaks.
CString TrimEnd(CString text)
{
    int n = text.GetLength();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\r' || text[n - 1] == '\n')) --n;
    return text.Left(n);
}

// "0%d" below 10, "%d" from 10 on.
void AppendTwoDigits(CString& text, int number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, number < 10 ? "0%d" : "%d", number);
    text += digits;
}

// Without an image the line keeps its number and separator and just lacks the name.
void AppendName(CString& text, const MemoryImage* image, long long address)
{
    if (image) text += ReadDeviceName(*image, address);
}

long long SectionName(int line, int unit, int input, int bank)
{
    return kSectionNameBase + line * 4096LL + unit * 256LL + input * 16LL + bank * 128LL;
}

long long CodeName(int line, int unit, int input)
{
    return kCodeNameBase + line * 2048LL + unit * 128LL + input * 16LL;
}

// One line per set bit of mask: head, the unit as two digits, the input, separator and its name.
CString SectionInputs(const CString& head, int line, int unit, int bank, BYTE mask, const char* separator,
                      const MemoryImage* textImage)
{
    CString text;
    char input[16];
    // Bit 0 is input 1: mask 0x05 with unit 2 gives two lines, the head followed by 031 and by
    // 033.
    for (int i = 0; i < 8; ++i)
        if (mask & (1 << i)) {
            text += head;
            AppendTwoDigits(text, unit + 1);
            std::snprintf(input, sizeof input, "%d%s", i + 1, separator);
            text += input;
            AppendName(text, textImage, SectionName(line, unit, i, bank));
            text += "\r\n";
        }
    // Drops the break after the last input, so a template item that follows continues on that
    // line.
    return TrimEnd(text);
}
}

CString LogFormatAreas(const BYTE* record, const CString& position, const MemoryImage* textImage)
{
    const LogStrings& s = LogStrings::Get();
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 8)) return s.noText;
    CString text = s.areas;
    char number[16];
    // A clear bit lists its area, a set bit leaves it out; eight zero bytes name all 64 areas.
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 8; ++j)
            if (!(record[p + k] & (1 << j))) {
                // Byte 2, bit 3 is area 8 * 2 + 3 + 1 = 20, whose name lies 19 * 16 = 304 past the
                // base.
                int area = 8 * k + j + 1;
                std::snprintf(number, sizeof number, " %d: ", area);
                text += number;
                AppendName(text, textImage, kAreaNameBase + (area - 1) * 16LL);
            }
    // Each number ends in a blank, which would be left over when no name follows.
    int n = text.GetLength();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.Left(n);
}

CString LogFormatSectionAlarms(const BYTE* record, const CString& position, const MemoryImage* textImage)
{
    const LogStrings& s = LogStrings::Get();
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 2)) return s.noText;
    BYTE a = record[p], mask = record[p + 1];
    int line, unit, bank;
    CString head;
    if (a & 0x80) {
        line = (a >> 4) & 3;
        unit = a & 0xF;
        bank = 0;
        head.Format("%s%d", s.tamperS.c_str(), line + 1);
    } else {
        line = (a >> 5) & 3;
        unit = (a >> 1) & 0xF;
        bank = a & 1;
        head.Format("%s%d", s.section.c_str(), bank ? line + 5 : line + 1);
    }
    return SectionInputs(head, line, unit, bank, mask, ": ", textImage);
}

CString LogFormatTamperAlarms(const BYTE* record, const CString& position, const MemoryImage* textImage)
{
    const LogStrings& s = LogStrings::Get();
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 2)) return s.noText;
    BYTE a = record[p], mask = record[p + 1];
    // The same layout as the bit 7 case of LogFormatSectionAlarms, but bit 7 itself is not looked
    // at.
    int line = (a >> 4) & 3, unit = a & 0xF;
    CString head;
    head.Format("%s%d", s.tamperS.c_str(), line + 1);
    return SectionInputs(head, line, unit, 0, mask, ":", textImage);
}

namespace {
// Kinds 39 and 41: the code inputs of one unit, each as prefix, line, unit + 21, input and name.
CString CodeInputs(const BYTE* record, const CString& position, const MemoryImage* textImage, bool tamperOnly)
{
    const LogStrings& s = LogStrings::Get();
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 2)) return s.noText;
    BYTE a = record[p], mask = record[p + 1];
    int line = (a >> 4) & 3, unit = a & 0xF;
    CString text;
    char numbers[32];
    for (int i = 0; i < 8; ++i)
        if (mask & (1 << i)) {
            // The order decides: tamperOnly overrides everything, then input 8 gets the duress
            // prefix whatever bit 7 says, and only inputs 1 to 7 are told apart by bit 7.
            if (tamperOnly) text += s.tamperS;
            else if (i == 7) text += s.duressCode;
            else text += (a & 0x80) ? s.tamperS : s.section;
            std::snprintf(numbers, sizeof numbers, "%d%d%d:", line + 1, unit + 21, i + 1);
            text += numbers;
            AppendName(text, textImage, CodeName(line, unit, i));
            text += "\r\n";
        }
    return TrimEnd(text);
}
}

CString LogFormatCodeAlarms(const BYTE* record, const CString& position, const MemoryImage* textImage)
{
    return CodeInputs(record, position, textImage, false);
}

CString LogFormatTamperCodes(const BYTE* record, const CString& position, const MemoryImage* textImage)
{
    return CodeInputs(record, position, textImage, true);
}
