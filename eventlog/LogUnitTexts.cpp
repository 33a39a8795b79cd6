// Units of the installation named by record bytes: control panels, sub-centrals and their faults.
#include "eventlog/LogTexts.h"
#include "eventlog/LogFormat.h"
#include "eventlog/LogStrings.h"
#include <cstdio>

namespace {
// One byte other than 0xFF is enough to make the record count as filled.
bool AllBlank(const BYTE* record)
{
    for (int i = 0; i < 16; ++i)
        if (record[i] != 0xFF) return false;
    return true;
}

// "Linje %d, <kind> %d, <letter> " followed by the numbers of the set bits of flags.
CString UnitWithInputs(int line, const char* kind, int unit, const char* letter, BYTE flags)
{
    CString text;
    text.Format(LogStrings::Get().lineComma, line + 1);
    char part[32];
    std::snprintf(part, sizeof part, "%s %d, %s", kind, unit + 1, letter);
    text += part;
    for (int bit = 0; bit < 8; ++bit)
        if (flags & (1 << bit)) {
            std::snprintf(part, sizeof part, "%d ", bit + 1);
            text += part;
        }
    return text;
}
}

CString LogFormatMpUnit(const BYTE* record, const CString& position)
{
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 2)) return LogStrings::Get().noText;
    if (AllBlank(record) || record[p + 1] == 0) return CString();
    BYTE b = record[p];
    return UnitWithInputs((b >> 4) & 3, "MP", b & 0xF, (b & 0x80) ? "S " : "G ", record[p + 1]);
}

CString LogFormatUcUnit(const BYTE* record, const CString& position)
{
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 2)) return LogStrings::Get().noText;
    if (AllBlank(record) || record[p + 1] == 0) return CString();
    BYTE b = record[p];
    if (b & 0x80) return UnitWithInputs((b >> 4) & 7, "UC", b & 0xF, "S ", record[p + 1]);
    return UnitWithInputs((b >> 5) & 3, "UC", (b >> 1) & 0xF, (b & 1) ? "T " : "G ", record[p + 1]);
}

CString LogFormatUnitName(const BYTE* record, const CString& position)
{
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 2)) return LogStrings::Get().noText;
    BYTE b = record[p];
    CString text;
    text.Format(LogStrings::Get().lineShort, (b >> 6) + 1);
    text += (record[p + 1] & 0x10) ? "MP " : "UC ";
    char number[16];
    std::snprintf(number, sizeof number, " %d", (b & 0xF) + 1);
    return text + number;
}

CString LogFormatUnitFaults(const BYTE* record, const CString& position)
{
    const LogStrings& s = LogStrings::Get();
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 3)) return s.noText;
    BYTE b = record[p], flags = record[p + 1];
    bool subcentrals = record[p + 2] == 0;
    const char* kind = subcentrals ? "UC" : "MP";
    int line = subcentrals ? b >> 3 : b >> 2;
    int first = subcentrals ? (b & 7) * 2 + 1 : (b & 3) * 2 + 1;

    CString words[2];
    // The low four flags belong to the first unit and the high four to the second, with the same
    // words: 0x21 gives word 0 to the first and word 1 to the second.
    for (int bit = 0; bit < 8; ++bit)
        if (flags & (1 << bit)) words[bit / 4] += s.unitFaultWord[bit % 4];
    CString text, part;
    if (!words[0].IsEmpty()) {
        part.Format(s.unitFault, line + 1, kind, first, words[0].c_str());
        text += part + "\r\n";
    }
    if (!words[1].IsEmpty()) {
        part.Format(s.unitFault, line + 1, kind, first + 1, words[1].c_str());
        text += part;
    }
    return text;
}

CString LogFormatFaultSource(const BYTE* record, const CString& position, const MemoryImage*)
{
    const LogStrings& s = LogStrings::Get();
    int p = ParseDecimal(position);
    if (!LogRangeInRecord(p, 3)) return s.noText;
    BYTE a = record[p], flags = record[p + 1], t = record[p + 2];
    int line = ((a >> 4) & 3) + 1, unit = (a & 0xF) + 1, code = 0;

    CString text;
    // The code ends as the number of the highest set bit, since later bits overwrite it: flags
    // 0x05 give 3. It stays 0 when none of the seven is set.
    for (int bit = 0; bit < 7; ++bit)
        if (flags & (1 << bit)) {
            text += s.sourceFaultWord[bit];
            code = bit + 1;
        }
    const char* suffix = (flags & 1) ? " S" : " T";
    CString source;
    if (t & 1) {
        source.Format(s.sourcePanel, line, unit);
        unit += 60;
    } else {
        if (line == 1 && unit == 1) source = s.sourceCentral;
        else source.Format(s.sourceSubcentral, line, unit);
        unit += 40;
    }
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%s%d%d%d", suffix, line, unit, code);
    return text + source + numbers;
}
