// Reading a large template (about 200 pages and 20,000 controls) against reading its bytes.
//   bench_templates.exe [pages] [rounds]
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <new>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include "forms/Events.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/Parser.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TempDir.h"
#include "tests/common/TemplateWriter.h"
#include "bench/BenchClock.h"

using namespace TemplateFormat;

// Blocks taken with operator new, so the figures can say how much of a read is the heap's.
static std::atomic<long long> gNews{0};
// Only blocks taken through operator new are counted; a direct malloc is not. Size 0 is raised to
// 1 because malloc(0) may return null, which would be taken here for a full heap and throw.
void* operator new(std::size_t size)
{
    ++gNews;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The blocks come from malloc, so both forms of delete must hand them to free. Replacing only one
// side would mix two allocators.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
// One page of 100 controls: every kind, most of them bound to a field, with a few events.
// Returns the number of controls written.
int WritePage(TemplateWriter& w, int page, std::vector<TemplateEvent>& events, int list)
{
    CString name;
    name.Format("Sida %d", page + 1);
    w.Page(name);
    w.PrintHeading(name);
    w.Frame("Ram", {2, 2, 400, 300});
    w.Picture("bench.bmp", {300, 4, 0, 0});
    // Field positions are given in bits, hence the byte offset times 8. A row has 16 bytes: number
    // at 0, check box bit at 2, list at 3, text at 4 to 11, radio group at 12, second check box at
    // 13. Page index 2, row 1 starts at byte 2048 + 16 = 2064, bit 16512. Eleven rows take 176 of
    // the page's 1024 bytes, so fields do not overlap.
    int base = page * 0x400;  // each page has its own kilobyte of fields
    for (int row = 0; row < 11; ++row) {
        int y = 10 + row * 14;
        CString label;
        label.Format("F\xE4lt %d.%d", page + 1, row + 1);
        w.Text(label, {4, y, 60, 10});
        int edit = w.Editbox(label, {70, y, 60, 12}, Registered, {(base + row * 16) * 8, 16, 0, 2, "1234"}, 1,
                             {5, 1, 65535, 0});
        int check = w.Checkbox(label, {140, y, 12, 12}, Registered, {(base + row * 16 + 2) * 8, 1, 4, 0, "1"});
        w.Listbox(label, {160, y, 60, 60}, 0, {(base + row * 16 + 3) * 8, 8, 0, 0, "0"}, list);
        w.Editbox(label, {230, y, 80, 12}, 0, {(base + row * 16 + 4) * 8, 64, 5, 0, "Text"}, 0);
        // The group is written before its buttons because they need the number it returns.
        int group = w.Radiogroup(label, Registered, {(base + row * 16 + 12) * 8, 8, 0, 0, "0"});
        w.Radiobutton("A", {320, y, 20, 12}, 0, "0", group);
        w.Radiobutton("B", {340, y, 20, 12}, 0, "1", group);
        w.Checkbox(label, {360, y, 12, 12}, 0, {(base + row * 16 + 13) * 8, 8, 5, 0, "J"}, 'J', 'N');
        // Rows 0, 3, 6 and 9 get an event, four a page, tying the row's first check box to its
        // first edit box through the numbers the writer returned.
        if (row % 3 == 0)
            events.push_back({55, check, 0, "0", {{63, edit}, {65, edit, 0, "av"}}});
    }
    w.Button("Knapp", {4, 190, 50, 14});
    w.EndPage();
    // Frame, picture and button make 3, and each of the 11 rows writes 9 with its radio group
    // counted, so a page gives 102. The print heading is left out.
    return 3 + 11 * 9;
}
}

int main(int argc, char** argv)
{
    int pages = argc > 1 ? std::atoi(argv[1]) : 200;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 31;
    TempDir dir;
    OverrideProgramDir(dir.Path());
    ::CreateDirectoryA(dir / "PICTURES", nullptr);
    std::string bmp = SampleSystem::BitmapBytes(32, 32);
    // Every page names bench.bmp, so the file has to exist under the overridden program folder
    // before the template is read.
    TempDir::WriteFile(dir.Path() + Names::PicturesDir + "bench.bmp", bmp.data(), bmp.size());

    TemplateWriter w("BENCH  V1.0", "Stor mall");
    std::vector<TemplateEvent> events;
    int list = 0, controls = 0;
    for (int p = 0; p < pages; ++p) {
        // Groups hold ten pages, and the last page closes a group that is not full: 25 pages close
        // after indexes 9, 19 and 24. The single condition keeps a last page that also ends a ten
        // from closing twice.
        if (p % 10 == 0) w.Group("Grupp");
        // The option list gets a page of its own ahead of the others, because each list box refers
        // to its number. This page explains the pages + 1 in the report.
        if (p == 0) {
            w.Page("Listor");
            list = w.OptionList({{"Av", "0"}, {"P\xE5", "1"}, {"Auto", "2"}});
            w.EndPage();
        }
        controls += WritePage(w, p, events, list);
        if (p % 10 == 9 || p == pages - 1) w.EndGroup();
    }
    w.EndBody().Events(events);
    CString path = dir / "BENCH.FRM";
    std::string bytes = w.Bytes();
    TempDir::WriteFile(path, bytes.data(), bytes.size());

    std::vector<double> rawTimes, readTimes;
    long long news = 0;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        {
            HANDLE h = ::CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            static BYTE block[16384];
            DWORD got = 0;
            UINT sum = 0;
            // At the end of the file ReadFile succeeds with zero bytes, so got has to be tested as
            // well as the result.
            while (::ReadFile(h, block, sizeof block, &got, nullptr) && got > 0)
                for (DWORD i = 0; i < got; ++i) sum += block[i];
            ::CloseHandle(h);
            // Using the sum gives the summing loop a visible effect, so the optimizer cannot drop
            // it.
            if (sum == 1) std::printf(" ");
        }
        auto t1 = Clock::now();
        std::vector<PageTreeEntry> tree;
        LogDefinitions definitions;
        int alt = 0;
        long long before = gNews;
        Parser parser;
        Form* form = parser.Read(path, &tree, &definitions, &alt);
        auto t2 = Clock::now();
        // The count is taken before the form is deleted and the times are stored, so it covers the
        // parser and its read alone. Each round overwrites it, and the last one's figure is
        // reported.
        news = gNews - before;
        if (!form) {
            std::printf("the template did not read\n");
            return 1;
        }
        delete form;
        rawTimes.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        readTimes.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // The heap alone: as many blocks of the sizes a read takes, after as many were given back.
    std::vector<double> heapTimes;
    std::vector<void*> blocks(size_t(news), nullptr);
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        // Sizes cycle through 24, 48, 72 and 96 bytes; block 5 gets 48. Calling malloc directly
        // leaves the counter out of the timing, and the blocks are freed only after the clock is
        // read.
        for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = std::malloc(24 + (i % 4) * 24);
        auto t1 = Clock::now();
        for (void* p : blocks) std::free(p);
        heapTimes.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // Each round reads the bytes and then the template: the ratio within a round is the least
    // disturbed by the machine's speed drifting between rounds.
    std::vector<double> ratios;
    // This must come before the sorts below, which break the pairing of times by round. Raw times
    // of 2 and 4 ms with reads of 20 and 28 ms give ratios 10 and 7.
    for (size_t i = 0; i < rawTimes.size(); ++i) ratios.push_back(readTimes[i] / rawTimes[i]);
    std::sort(ratios.begin(), ratios.end());
    std::sort(heapTimes.begin(), heapTimes.end());
    std::sort(rawTimes.begin(), rawTimes.end());
    std::sort(readTimes.begin(), readTimes.end());
    // With the default 31 rounds, index 15 is the exact middle; an even count gives the upper of
    // the two middle values.
    double raw = rawTimes[rawTimes.size() / 2], read = readTimes[readTimes.size() / 2];
    // The fastest round is the figure least disturbed by the rest of the machine.
    double rawBest = rawTimes.front(), readBest = readTimes.front();
    std::printf("template: %d pages, %d controls, %d events, %u bytes\n",
                pages + 1, controls, int(events.size()), unsigned(bytes.size()));
    std::printf("reading the bytes (16 KiB blocks, summed): %.2f ms median, %.2f ms fastest of %d\n", raw,
                rawBest, rounds);
    std::printf("reading the template into a form:          %.2f ms median, %.2f ms fastest of %d\n", read,
                readBest, rounds);
    std::printf("ratio: %.1f (median of the rounds' ratios); %.1f of the medians, %.1f of the fastest\n",
                ratios[ratios.size() / 2], read / raw, readBest / rawBest);
    std::printf("blocks taken from the heap by one read: %lld; taking as many blocks alone: %.2f ms\n", news,
                heapTimes[heapTimes.size() / 2]);
    OverrideProgramDir("");
    return 0;
}
