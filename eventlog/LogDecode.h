// Turns one 16-byte event-log record into a dated, coloured entry of text lines, by the log
// definitions of the template or, for four codes without a definition, by built-in texts.
#pragma once
#include <windows.h>
#include "forms/LogDefinitions.h"
#include "eventlog/LogEntry.h"

class MemoryImage;

// A new entry owned by the caller. textImage (may be null) holds the installation's values,
// from which names of areas, sections and inputs are read. Never fails and shows nothing.
LogEntry* DecodeLogRecord(const BYTE record[16], const LogDefinitions& definitions, const MemoryImage* textImage);

// The text of one definition item; kind 23 may set *dateKey, kind 32 the colours.
CString FormatLogItem(const BYTE* record, const LogDefinitionItem& item, const MemoryImage* textImage,
                      UINT* dateKey, COLORREF* textColour, COLORREF* backgroundColour);

// The text cut at every CR LF pair, empty pieces dropped; at least one (empty) line.
void SplitLogLines(const CString& text, std::vector<CString>& lines);
