// Where the lines of event-log entries go: the rows of the viewer's list and the printed pages.
// No window code; the heights come from the fonts the caller measured.
#pragma once
#include <vector>
#include "eventlog/LogEntry.h"

struct LogLineHeights {
    int bold = 0;    // line 0, the title
    int normal = 0;  // every other line
};

// The title, the other lines and half a line of space after the entry.
int LogEntryHeight(const LogEntry& entry, const LogLineHeights& heights);

// One item of the viewer's list: lines [firstLine, firstLine + lineCount) of an entry. An entry
// taller than a list item can be (Win32 caps an owner-drawn item's height) is cut into several
// items that follow each other, so it is still shown whole; the space after the entry belongs to
// its last item.
struct LogListRow {
    LogEntry* entry = nullptr;
    int firstLine = 0;
    int lineCount = 0;
    bool lastOfEntry = true;
};

const int kMaxListItemHeight = 255;

int LogRowHeight(const LogListRow& row, const LogLineHeights& heights);
// The y offset of line (firstLine + k) of a row from the row's top.
int LogRowLineOffset(const LogListRow& row, int k, const LogLineHeights& heights);
// The rows of the shown list (from shown, along nextShown), in its order, appended to rows.
void MakeLogRows(LogEntry* shown, const LogLineHeights& heights, int maxItemHeight, std::vector<LogListRow>& rows);

// One printed line: line `line` of an entry at (left, y) of page `page` (from 1).
struct LogPrintLine {
    const LogEntry* entry = nullptr;
    int line = 0;
    int page = 1;
    int y = 0;
};

// Lays the shown list out on pages whose text runs from top to bottom. An entry that does not fit
// on the rest of a page starts on the next one; an entry taller than a whole page starts on a new
// page and runs on over the pages it needs. No page is left empty. Returns the number of pages.
int LayoutLogPrint(const LogEntry* shown, const LogLineHeights& heights, int top, int bottom,
                   std::vector<LogPrintLine>& lines);
