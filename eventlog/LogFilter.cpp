/*
 * Turns the viewer's typed fields into a filter and relinks the shown list to the entries that
 * pass it. MakeLogFilter checks the dates, cuts the texts to length and upper-cases user and free
 * text once; LogEntryPasses then upper-cases the entry's side with the same table, so a plain byte
 * search ignores case. The event text is left out of this and compared as typed. FilterLogEntries
 * changes only the nextShown links, so the whole list can be filtered again at any time.
 */
#include "eventlog/LogFilter.h"
#include <cstring>
#include <string>

namespace {
const char kUserLabel[] = "Anv\xE4ndare:";

// The viewer's table: unlike the program's other upper-casing it leaves š, œ and ÿ alone.
const unsigned char* UpperTable()
{
    static const struct Table {
        unsigned char map[256];
        Table()
        {
            for (int c = 0; c < 256; ++c) map[c] = (unsigned char)c;
            for (int c = 'a'; c <= 'z'; ++c) map[c] = (unsigned char)(c - 32);
            // Lower and upper case lie 32 apart here too; the range is split to leave out 0xF7,
            // the division sign, which is no letter.
            for (int c = 0xE0; c <= 0xF6; ++c) map[c] = (unsigned char)(c - 32);
            for (int c = 0xF8; c <= 0xFE; ++c) map[c] = (unsigned char)(c - 32);
        }
    } table;
    return table.map;
}

void UpperCopy(const CString& line, std::string& out)
{
    const unsigned char* map = UpperTable();
    out.assign(line.str());
    for (char& c : out) c = char(map[(unsigned char)c]);
}

bool Contains(const std::string& text, const CString& part)
{
    return text.find(part.str()) != std::string::npos;
}
}

UINT ParseFilterDate(const char* text)
{
    if (!text) return 0;
    for (int i = 0; i < 6; ++i)
        if (text[i] < '0' || text[i] > '9') return 0;
    if (text[6] != '\0') return 0;
    // Two-digit years below 90 move up a century: "89" gives 1989 and then 2089, while "90" stays
    // 1990. An accepted date is therefore at least 19900000, which leaves 0 free to mean "not
    // accepted".
    UINT year = 1900 + UINT(text[0] - '0') * 10 + UINT(text[1] - '0');
    if (year < 1990) year += 100;
    UINT month = UINT(text[2] - '0') * 10 + UINT(text[3] - '0');
    UINT day = UINT(text[4] - '0') * 10 + UINT(text[5] - '0');
    if (month > 12 || day > 31) return 0;
    return year * 10000 + month * 100 + day;
}

void MakeUpperLatin1(char* text)
{
    if (!text) return;
    const unsigned char* map = UpperTable();
    for (; *text; ++text) *text = char(map[(unsigned char)*text]);
}

bool LogFilter::IsEmpty() const
{
    return event.IsEmpty() && user.IsEmpty() && terms.empty() && from <= 1 && to == kNoToDate;
}

std::vector<CString> SplitFilterTerms(const CString& text)
{
    std::vector<CString> terms;
    const std::string& s = text.str();
    size_t start = 0;
    // Stops one term short of the limit, so the push after the loop adds the 16th at most. That
    // push also runs for empty text and gives one empty term, which is why MakeLogFilter calls
    // this only when there is text.
    while (int(terms.size()) < kMaxFilterTerms - 1) {
        size_t semicolon = s.find(';', start);
        if (semicolon == std::string::npos) break;
        terms.push_back(CString(s.substr(start, semicolon - start)));
        start = semicolon + 1;
    }
    terms.push_back(CString(s.substr(start)));
    return terms;
}

LogFilterCheck MakeLogFilter(const CString& event, const CString& user, const CString& freeText, const CString& from,
                             const CString& to, LogFilter& filter)
{
    filter = LogFilter();
    if (!from.IsEmpty()) {
        filter.from = ParseFilterDate(from);
        if (filter.from == 0) return LogFilterCheck::BadFrom;
    }
    if (!to.IsEmpty()) {
        filter.to = ParseFilterDate(to);
        if (filter.to == 0) return LogFilterCheck::BadTo;
        // With only a to date given, the lower bound 1 keeps out entries without a valid date,
        // whose key is 0.
        if (filter.from == 0) filter.from = 1;
    }
    if (filter.to < filter.from) return LogFilterCheck::Crossed;
    filter.event = event.Left(kMaxFilterNameLength);
    std::string upper = user.Left(kMaxFilterNameLength).str();
    MakeUpperLatin1(&upper[0]);
    filter.user = CString(upper.c_str());
    CString text = freeText.Left(kMaxFilterTextLength);
    if (!text.IsEmpty()) {
        std::string upperText = text.str();
        MakeUpperLatin1(&upperText[0]);
        filter.terms = SplitFilterTerms(CString(upperText.c_str()));
    }
    return LogFilterCheck::Ready;
}

bool LogEntryPasses(const LogEntry& entry, const LogFilter& filter)
{
    // Both bounds are inclusive, so equal from and to dates select a single day.
    if (entry.dateKey < filter.from || entry.dateKey > filter.to) return false;
    if (!filter.event.IsEmpty()) {
        const CString& title = entry.lines.empty() ? CString() : entry.lines[0];
        if (title.str().compare(0, filter.event.str().size(), filter.event.str()) != 0) return false;
    }
    // Kept between calls so that its memory is reused instead of allocated for each line.
    thread_local std::string upper;
    if (!filter.user.IsEmpty()) {
        bool found = false;
        // Starts behind the title. The label is matched exactly as spelled, and only the text
        // after it is searched, so a name standing before the label does not count.
        for (size_t i = 1; i < entry.lines.size() && !found; ++i) {
            const std::string& line = entry.lines[i].str();
            size_t label = line.find(kUserLabel);
            if (label == std::string::npos) continue;
            UpperCopy(CString(line.substr(label + sizeof kUserLabel - 1)), upper);
            found = Contains(upper, filter.user);
        }
        if (!found) return false;
    }
    if (!filter.terms.empty()) {
        bool found = false;
        for (size_t i = 0; i < entry.lines.size() && !found; ++i) {
            UpperCopy(entry.lines[i], upper);
            for (const CString& term : filter.terms)
                if (Contains(upper, term)) {
                    found = true;
                    break;
                }
        }
        if (!found) return false;
    }
    return true;
}

LogEntry* FilterLogEntries(LogEntry* whole, const LogFilter& filter, size_t* count)
{
    LogEntry* head = nullptr;
    LogEntry* last = nullptr;
    size_t n = 0;
    bool all = filter.IsEmpty();
    for (LogEntry* e = whole; e; e = e->next) {
        // Cleared for entries that fail as well: no link of an earlier filter survives, and the
        // last entry that passes ends the chain.
        e->nextShown = nullptr;
        if (!all && !LogEntryPasses(*e, filter)) continue;
        if (last) last->nextShown = e;
        else head = e;
        last = e;
        ++n;
    }
    if (count) *count = n;
    return head;
}
