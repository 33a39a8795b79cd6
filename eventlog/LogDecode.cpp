/*
 * Turns a 16-byte log record into a LogEntry with its text lines, date key and colours. The first
 * byte of the record selects a template in the definitions; its items are formatted in order by
 * FormatLogItem and joined. Without a template, BuiltInText supplies the text. Either way
 * SplitLogLines cuts the result into the lines of the entry.
 */
#include "eventlog/LogDecode.h"
#include "eventlog/LogFormat.h"
#include "eventlog/LogTexts.h"
#include "eventlog/LogStrings.h"

// The pointers are outputs beside the returned text: kind 23 is handed dateKey and kind 32 the two
// colours. Kind 32 adds no text of its own.
CString FormatLogItem(const BYTE* record, const LogDefinitionItem& item, const MemoryImage* textImage,
                      UINT* dateKey, COLORREF* textColour, COLORREF* backgroundColour)
{
    const CString& t = item.text;
    switch (item.kind) {
    case 22: return LogFormatText(t);
    case 23: return LogFormatDate(record, t, dateKey);
    case 24: return LogFormatByte(record, t);
    case 25: return LogFormatBitList(record, t);
    case 26: return LogFormatUnitName(record, t);
    case 27: return LogFormatUcUnit(record, t);
    case 28: return LogFormatUnitFaults(record, t);
    case 30: return LogFormatUserName(record, t);
    case 32: ParseLogColours(t, textColour, backgroundColour); return CString();
    case 33: return LogGetText(record, t, textImage);
    case 34: return LogFormatAreas(record, t, textImage);
    case 35: return "logLarm200()";
    case 36: return LogIfPosition(record, t, textImage);
    case 37: return LogFormatSectionAlarms(record, t, textImage);
    case 38: return LogFormatFaultSource(record, t, textImage);
    case 39: return LogFormatCodeAlarms(record, t, textImage);
    case 40: return LogFormatTamperAlarms(record, t, textImage);
    case 41: return LogFormatTamperCodes(record, t, textImage);
    default: return CString(); // 29 ends a template section, 31 and unknown kinds show nothing
    }
}

void SplitLogLines(const CString& text, std::vector<CString>& lines)
{
    lines.clear();
    const std::string& s = text.str();
    size_t start = 0;
    for (;;) {
        size_t end = s.find("\r\n", start);
        size_t stop = end == std::string::npos ? s.size() : end;
        // Empty pieces are dropped, so two breaks in a row leave no blank line: "A\r\n\r\nB\r\n"
        // gives A and B.
        if (stop > start) lines.emplace_back(s.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    // An entry has at least one line, even if empty, so its first line can be relied on.
    if (lines.empty()) lines.emplace_back();
}

namespace {
// Reached only for event bytes without a template; a byte not listed here is shown by its value in
// the unknown-event text.
CString BuiltInText(const BYTE* record, UINT* dateKey)
{
    switch (record[0]) {
    case 0x2B: return LogFormatAutoDisconnect(record, dateKey);
    case 0x2C: return LogFormatAlarm(record, dateKey);
    case 0x2E: return LogFormatManualDisconnect(record, dateKey);
    case 0x2F: return LogFormatManualReconnect(record, dateKey);
    default: {
        CString text;
        text.Format(LogStrings::Get().unknownEvent, record[0]);
        return text;
    }
    }
}
}

LogEntry* DecodeLogRecord(const BYTE record[16], const LogDefinitions& definitions, const MemoryImage* textImage)
{
    // Handed to the caller as a raw pointer; nothing here keeps or frees it.
    auto* entry = new LogEntry;
    CString text;
    auto found = definitions.find(record[0]);
    // A template wins over the built-in text even when it has no items; the entry then gets one
    // empty line.
    if (found != definitions.end()) {
        // Items are joined without a separator, so line breaks come from the item texts
        // themselves. Date key and colours belong to the entry as a whole, not to one line.
        for (const LogDefinitionItem& item : found->second)
            text += FormatLogItem(record, item, textImage, &entry->dateKey, &entry->textColour,
                                  &entry->backgroundColour);
    } else {
        text = BuiltInText(record, &entry->dateKey);
    }
    SplitLogLines(text, entry->lines);
    return entry;
}
