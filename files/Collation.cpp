/*
 * Orders texts by a table that gives each byte a weight, filled once during static initialisation.
 * CollateCompare weighs two texts as it goes, while SortByCollation builds the weight string of
 * each line beforehand and sorts by those.
 */
#include "files/Collation.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

unsigned char CollationTable[256];

void InitCollation()
{
    // Later steps overwrite earlier ones, so their order matters: first each byte weighs as
    // itself, then small letters take the weight of their capitals.
    for (int c = 0; c < 256; ++c) CollationTable[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) CollationTable[c] = static_cast<unsigned char>(c - 32);
    for (int c = 224; c <= 254; ++c)
        if (c != 247) CollationTable[c] = static_cast<unsigned char>(c - 32);
    CollationTable[9] = CollationTable[10] = CollationTable[13] = ' ';
    // Windows-1252 has Ä (196) before Å (197), so the two swap weights; Ö (214) already comes
    // after both. This must follow the loop above, which also sets 0xE4 and 0xE5.
    CollationTable[0xC5] = CollationTable[0xE5] = 196;  // Å
    CollationTable[0xC4] = CollationTable[0xE4] = 197;  // Ä
}

namespace {
// The table exists before any code of the program runs.
const bool gCollationReady = (InitCollation(), true);

const char* SortTextOf(const CString& line)
{
    const char* s = line.c_str();
    const char* tab = std::strchr(s, '\t');
    return tab ? tab + 1 : s;
}
}

int CollateCompare(const char* a, const char* b)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    for (;; ++p, ++q) {
        // At the end of either text the longer one is greater: "ab" against "abc" gives -1, and
        // two ended texts give 0.
        if (!*p || !*q) return (*p ? 1 : 0) - (*q ? 1 : 0);
        int d = int(CollationTable[*p]) - int(CollationTable[*q]);
        if (d) return d;
    }
}

void SortByCollation(CStringList& list)
{
    // Each line's sort text is weighed once; comparing the weight strings bytewise (unsigned,
    // shorter first on a common start) is the same order as CollateCompare.
    struct Entry {
        std::string weights;
        CString line;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(list.GetCount()));
    for (POSITION p = list.GetHeadPosition(); p;) {
        CString& line = list.GetNext(p);
        Entry e;
        // The weights must be taken before the line is moved away, because the sort text points
        // into it.
        for (const char* s = SortTextOf(line); *s; ++s)
            e.weights += char(CollationTable[static_cast<unsigned char>(*s)]);
        e.line = std::move(line);
        entries.push_back(std::move(e));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return x.weights < y.weights; });
    list.RemoveAll();
    for (Entry& e : entries) list.AddTail(e.line);
}
