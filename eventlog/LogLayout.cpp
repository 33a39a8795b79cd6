#include "eventlog/LogLayout.h"

namespace {
int LineHeight(int line, const LogLineHeights& heights)
{
    return line == 0 ? heights.bold : heights.normal;
}

int LineCount(const LogEntry& entry)
{
    // An entry without lines counts as one, so it still gets a row and a printed line, although
    // lines[0] does not exist then.
    return entry.lines.empty() ? 1 : int(entry.lines.size());
}
}

int LogEntryHeight(const LogEntry& entry, const LogLineHeights& heights)
{
    return (LineCount(entry) - 1) * heights.normal + heights.bold + heights.normal / 2;
}

int LogRowHeight(const LogListRow& row, const LogLineHeights& heights)
{
    int h = 0;
    for (int k = 0; k < row.lineCount; ++k) h += LineHeight(row.firstLine + k, heights);
    if (row.lastOfEntry) h += heights.normal / 2;
    return h;
}

int LogRowLineOffset(const LogListRow& row, int k, const LogLineHeights& heights)
{
    int y = 0;
    for (int i = 0; i < k; ++i) y += LineHeight(row.firstLine + i, heights);
    return y;
}

void MakeLogRows(LogEntry* shown, const LogLineHeights& heights, int maxItemHeight, std::vector<LogListRow>& rows)
{
    for (LogEntry* e = shown; e; e = e->nextShown) {
        int count = LineCount(*e);
        // With bold 20, normal 16 and a limit of 255, 15 lines take 14 * 16 + 20 + 8 = 252 and
        // stay whole; 16 lines take 268 and are cut into 15 and 1.
        if (LogEntryHeight(*e, heights) <= maxItemHeight) {
            rows.push_back(LogListRow{e, 0, count, true});
            continue;
        }
        // Room for the space after the entry is kept in every piece: the last one needs it.
        int room = maxItemHeight - heights.normal / 2;
        int first = 0;
        while (first < count) {
            int n = 0, h = 0;
            // The n == 0 case takes a line even when it is higher than room; without it first
            // would never advance.
            while (first + n < count && (n == 0 || h + LineHeight(first + n, heights) <= room)) {
                h += LineHeight(first + n, heights);
                ++n;
            }
            rows.push_back(LogListRow{e, first, n, first + n == count});
            first += n;
        }
    }
}

int LayoutLogPrint(const LogEntry* shown, const LogLineHeights& heights, int top, int bottom,
                   std::vector<LogPrintLine>& lines)
{
    if (!shown) return 0;
    int page = 1, y = top;
    for (const LogEntry* e = shown; e; e = e->nextShown) {
        // The test y > top keeps an entry taller than a page from leaving an empty page before it.
        if (y + LogEntryHeight(*e, heights) > bottom && y > top) {
            ++page;
            y = top;
        }
        int count = LineCount(*e);
        for (int k = 0; k < count; ++k) {
            int h = LineHeight(k, heights);
            // Only an entry taller than a page gets here with a line that does not fit.
            if (y + h > bottom && y > top) {
                ++page;
                y = top;
            }
            lines.push_back(LogPrintLine{e, k, page, y});
            y += h;
        }
        y += heights.normal / 2;
    }
    return page;
}
