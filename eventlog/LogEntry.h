// One decoded record of the central's event log, as the log viewer shows it.
#pragma once
#include <windows.h>
#include <vector>
#include "framework/CString.h"

struct LogEntry {
    // year * 10000 + month * 100 + day of the record's date; 0 without a valid date.
    UINT dateKey = 0;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    // Line 0 is the title; never empty (an empty text gives one empty line).
    std::vector<CString> lines;
    // The viewer's whole list and its filtered list; the viewer owns the entries.
    LogEntry* next = nullptr;
    LogEntry* nextShown = nullptr;
};
