// The string-table texts of the event log, loaded once: a log of 100,000 records would
// otherwise load the same few texts a million times.
#pragma once
#include "framework/CString.h"

struct LogStrings {
    CString noText;          // "[ingen text]"
    CString invalidDate;     // format: year byte, month, day, hour, minute, second
    CString unknownEvent;    // format: the code
    CString titleAlarm;
    CString titleAutoOff;
    CString titleManualOff;
    CString titleManualOn;
    CString user;            // "Användare: "
    CString weekday[7];      // Sunday first
    CString month[12];       // January first
    CString lineComma;       // "Linje %d, "
    CString lineShort;       // "Linje%d "
    CString unitFault;       // "Linje%d, %s %d: %s"
    CString areas;           // "Område:"
    CString tamperS;         // "Sabotage S"
    CString section;         // "Sektion "
    CString duressCode;      // "Hotkod"
    CString sourcePanel;     // format: line, unit
    CString sourceCentral;
    CString sourceSubcentral; // format: line, unit
    CString unitFaultWord[4];   // flag bits 0 to 3 (and 4 to 7 for the second unit)
    CString sourceFaultWord[7]; // flag bits 0 to 6

    static const LogStrings& Get();
};
