// The event-log viewer's filters: dates typed as YYMMDD, the viewer's own upper-casing, and which
// entries of the whole list pass. No window code, so the viewer and its tests share it.
#pragma once
#include <windows.h>
#include <vector>
#include "framework/CString.h"
#include "eventlog/LogEntry.h"

// YYMMDD, exactly six digits: year * 10000 + month * 100 + day (00-89 are 2000-2089, 90-99 are
// 1990-1999; month up to 12 and day up to 31, 00 accepted for both); 0 when not accepted.
UINT ParseFilterDate(const char* text);

// Upper-cases Windows-1252 text in place by its own table: a-z, à-ö and ø-þ; every other byte
// (ß, ÷, ÿ, š, œ among them) stays.
void MakeUpperLatin1(char* text);

const int kMaxFilterTerms = 16;
const int kMaxFilterNameLength = 62;   // event and user texts
const int kMaxFilterTextLength = 126;  // free text
const UINT kNoToDate = 0x7FFFFFFF;

struct LogFilter {
    CString event;               // line 0 begins with it; case-sensitive
    CString user;                // upper-cased; found after "Användare:" in a line after line 0
    std::vector<CString> terms;  // upper-cased; one of them in any line
    UINT from = 0;
    UINT to = kNoToDate;

    // Nothing to filter: every entry is shown.
    bool IsEmpty() const;
};

enum class LogFilterCheck { Ready, BadFrom, BadTo, Crossed };

// The filter of the viewer's five fields, cut and upper-cased as the viewer does; a date that is
// not accepted, or a from date after the to date, gives no filter.
LogFilterCheck MakeLogFilter(const CString& event, const CString& user, const CString& freeText, const CString& from,
                             const CString& to, LogFilter& filter);

// The free text cut at ';' into at most 16 terms; the last keeps the rest, ';' included.
std::vector<CString> SplitFilterTerms(const CString& text);

bool LogEntryPasses(const LogEntry& entry, const LogFilter& filter);

// Links the entries of the whole list (from whole, along next) that pass as the shown list (along
// nextShown) in the same order; returns its head, null when none passes. count gets their number.
LogEntry* FilterLogEntries(LogEntry* whole, const LogFilter& filter, size_t* count = nullptr);
