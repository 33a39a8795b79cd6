// Random records, definitions, lines and stored files, from a fixed seed for a bounded time:
// decoding and merging must always give a defined result. Records lie at the very end of a
// readable page, so any read past their 16 bytes faults at once.
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <random>
#include "eventlog/LogDecode.h"
#include "eventlog/LogTexts.h"
#include "tests/common/TempDir.h"
#include "tests/eventlog/LogTestSupport.h"

namespace {
// The decoding test runs for this long; the damaged-line and merge tests take a third each, 500
// ms.
const auto kBudget = std::chrono::milliseconds(1500);

// Two pages are allocated together and the second is closed to access. With 4096-byte pages the
// record starts at offset 4080, so index 16 is the first closed byte.
class GuardedRecord {
public:
    GuardedRecord()
    {
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        page_ = si.dwPageSize;
        base_ = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
    }
    // MEM_RELEASE requires size 0 and the address VirtualAlloc returned; it frees both pages at
    // once.
    ~GuardedRecord() { VirtualFree(base_, 0, MEM_RELEASE); }
    BYTE* Data() { return base_ + page_ - 16; }

private:
    BYTE* base_;
    size_t page_;
};

struct Mutator {
    // Each test makes its own Mutator, so its draws start from the same point whatever ran before;
    // the machine's speed decides how far they get.
    std::mt19937 rng{20240117};
    // n must be above 0. The unsigned remainder keeps the result in 0 to n - 1 even for draws
    // above INT_MAX.
    int Below(int n) { return int(rng() % unsigned(n)); }

    // Two times in three this is a value at a limit, such as 15, 16 and 17 or both sides of
    // INT_MAX; otherwise it is 0 to 39.
    CString Number()
    {
        static const char* const edges[] = {"0", "1", "7", "8", "9", "14", "15", "16", "17", "255", "256",
                                            "77824", "2147483647", "2147483648", "4294967295", "99999999999"};
        if (Below(3)) return edges[Below(int(sizeof edges / sizeof *edges))];
        CString s;
        s.Format("%d", Below(40));
        return s;
    }

    // Joins up to five parts with nothing between them, so "1" followed by "255" becomes "1255".
    // No parts give an empty text.
    CString ItemText()
    {
        static const char* const pieces[] = {" ", ":", ",", ";", "\n", "\r", "\t", "-", "x", "\xF6", "FF", "0A",
                                             "FF0000:FFFF00", "logGetText(", "\x84"};
        CString s;
        int parts = Below(6);
        for (int i = 0; i < parts; ++i) {
            if (Below(2)) s += Number();
            else s += pieces[Below(int(sizeof pieces / sizeof *pieces))];
        }
        return s;
    }

    LogDefinitions Definitions(BYTE code)
    {
        LogDefinitions d;
        std::vector<LogDefinitionItem> items;
        int n = Below(6);
        // Four types in five lie in 20 to 43, the rest in -1 to 254. Braces evaluate left to
        // right, so the type is always drawn before the text and the sequence stays reproducible.
        for (int i = 0; i < n; ++i) items.push_back({Below(5) ? 20 + Below(24) : Below(256) - 1, ItemText()});
        d[code] = items;
        return d;
    }

    void FillRecord(BYTE* r)
    {
        switch (Below(4)) {
        case 0: std::memset(r, 0xFF, 16); break;
        case 1: std::memset(r, 0, 16); break;
        default:
            for (int i = 0; i < 16; ++i) r[i] = BYTE(rng());
        }
        // Half the records get a code from 0x2B to 0x2F, but one of the up to three random bytes
        // written next may replace it.
        if (Below(2)) r[0] = BYTE(0x2B + Below(5));
        for (int i = Below(4); i > 0; --i) r[Below(16)] = BYTE(rng());
    }
};

MemoryImage Names(Mutator& m)
{
    MemoryImage image;
    const int bases[] = {kAreaNameBase, kSectionNameBase, kCodeNameBase, 77824};
    for (int i = 0; i < 200; ++i) {
        BYTE field[16];
        for (BYTE& b : field) b = BYTE(m.Below(3) ? ' ' + m.Below(96) : m.rng());
        image.Write(bases[m.Below(4)] + m.Below(0x4000), 16, field);
    }
    return image;
}

// A failed ASSERT leaves only this function, so the callers test HasFatalFailure() to stop their
// loops. The first line may be empty, the later ones may not.
void CheckEntry(const LogEntry& e)
{
    ASSERT_FALSE(e.lines.empty());
    for (size_t i = 0; i < e.lines.size(); ++i) {
        EXPECT_EQ(-1, e.lines[i].Find("\r\n"));
        if (i > 0) {
            EXPECT_FALSE(e.lines[i].IsEmpty());
        }
    }
    if (e.dateKey) {
        // The key is year * 10000 + month * 100 + day: 20251103 splits into day 3, month 11, year
        // 2025.
        UINT day = e.dateKey % 100, month = e.dateKey / 100 % 100, year = e.dateKey / 10000;
        EXPECT_TRUE(day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 2000 && year <= 2255) << e.dateKey;
    }
}
}

TEST(LogMutation, DecodingAlwaysGivesAnEntry)
{
    Mutator m;
    MemoryImage image = Names(m);
    GuardedRecord guarded;
    BYTE* r = guarded.Data();
    auto end = std::chrono::steady_clock::now() + kBudget;
    int rounds = 0;
    while (std::chrono::steady_clock::now() < end && rounds < 200000) {
        m.FillRecord(r);
        // The definitions are made for the record's own first byte, so they apply to it; one round
        // in eight has none.
        LogDefinitions d = m.Below(8) ? m.Definitions(r[0]) : LogDefinitions();
        std::unique_ptr<LogEntry> e(DecodeLogRecord(r, d, m.Below(4) ? &image : nullptr));
        ASSERT_TRUE(e);
        CheckEntry(*e);
        if (HasFatalFailure()) return;
        ++rounds;
    }
    // Guards against passing with hardly anything decoded, since the time limit alone would also
    // end a very slow loop.
    EXPECT_GT(rounds, 1000);
}

TEST(LogMutation, DamagedLinesDecode)
{
    Mutator m;
    GuardedRecord guarded;
    BYTE* r = guarded.Data();
    LogDefinitions d = m.Definitions(0x2C);
    auto end = std::chrono::steady_clock::now() + kBudget / 3;
    while (std::chrono::steady_clock::now() < end) {
        CString line;
        int n = m.Below(48);
        // Three characters in four are hex digits, the rest 1 to 255, so no NUL cuts the line
        // short. Up to 47 characters also covers lines longer than a record's 32 digits.
        for (int i = 0; i < n; ++i) line += char(m.Below(4) ? "0123456789ABCDEFabcdef"[m.Below(22)] : char(1 + m.Below(255)));
        LogLineToRecord(line, r);
        std::unique_ptr<LogEntry> e(DecodeLogRecord(r, d, nullptr));
        CheckEntry(*e);
        if (HasFatalFailure()) return;
    }
}

TEST(LogMutation, MergeKeepsAnyStoredContent)
{
    Mutator m;
    TempDir tmp;
    CString path = tmp / "1.LOG";
    auto end = std::chrono::steady_clock::now() + kBudget / 3;
    while (std::chrono::steady_clock::now() < end) {
        std::string stored;
        int n = m.Below(200);
        // Here NUL bytes do occur, so the content is handled by its size and not as a C string.
        for (int i = 0; i < n; ++i) stored += char(m.Below(3) ? "0123456789ABCDEF\r\n"[m.Below(18)] : char(m.rng()));
        ASSERT_TRUE(TempDir::WriteFile(path, stored.data(), stored.size()));
        CByteArray received;
        int bytes = m.Below(80);
        for (int i = 0; i < bytes; ++i) received.Add(BYTE(m.Below(2) ? 0x2C : m.rng()));
        ASSERT_EQ(LogMergeResult::Merged, MergeLogFile(path, received));
        std::string after;
        ASSERT_TRUE(TempDir::ReadFile(path, after));
        // The stored lines come first, each now ended by CR LF; then at most the complete records.
        std::string normal;
        // Builds the expected text. "A\r\nB" becomes "A\r\nB\r\n", while a last line "AB\r"
        // without LF keeps its CR and becomes "AB\r\r\n".
        size_t start = 0;
        while (start < stored.size()) {
            size_t nl = stored.find('\n', start);
            size_t stop = nl == std::string::npos ? stored.size() : nl;
            size_t len = stop - start;
            // For an empty line len is 0, and stop - 1 would lie before the line or before the
            // text.
            if (nl != std::string::npos && len > 0 && stored[stop - 1] == '\r') --len;
            normal += stored.substr(start, len) + "\r\n";
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        ASSERT_EQ(0u, after.compare(0, normal.size(), normal));
        // A record takes 34 bytes, 32 digits and CR LF; 40 received bytes hold two, so at most 68
        // are added. The prefix check above ensures that the subtraction cannot wrap.
        EXPECT_LE(after.size() - normal.size(), size_t(bytes / 16) * 34);
        EXPECT_EQ(0u, (after.size() - normal.size()) % 34);
    }
}
