// Data files at the scale of a large installer: many files of a few thousand items each.
// Measures saving and loading one file, rebuilding "DATA.ZTI" against just reading the files'
// bytes, and searching the index.
//   bench_datafiles.exe [files] [items per file]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <algorithm>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/IndexBatch.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/AfxMessageBox.h"
#include "tests/common/TempDir.h"
#include "bench/BenchFiles.h"

namespace {
// Times data-file work on generated installations in a temporary program folder. Main has
// MakeDataFiles save maps filled by FillInstallation, all in one index batch, and then uses the
// same folder for saving and loading one file, rebuilding the index and searching it. The order
// matters: the rebuild reads the files made first, and the searches run on the index the rebuild
// left. Repeated timings are reduced to their median, so a single slow run does not decide a
// figure.
DataItem* Add(CDataMap& map, bool fileOnly, UINT byte, UINT bit, BYTE type, BYTE flags, const char* text, int bits)
{
    BitAddress a;
    a.Set(fileOnly, byte, bit);
    DataItem* item = map.GetOrCreate(a);
    item->type = type;
    item->flags = flags;
    item->SetText(text);
    // Items in the central's memory pass their width, 16 * 8 for a 16-character text; the
    // file-only texts pass 0.
    item->GetSize().SetValue(bits);
    return item;
}

// One installation as a form fills it: zones, outputs, timers and codes in the central's
// memory, the customer's facts and user names in the file only.
void FillInstallation(CDataMap& map, int n, int items)
{
    map.Clear();
    char text[64];
    // The 40 are the 5 customer facts and 35 user names added below, so 2500 items means 2460
    // devices. With 40 or less no device is made and the map still gets its 40 fixed items.
    int devices = items - 40;
    for (int i = 0; i < devices; ++i) {
        // Three bytes apart, so no two devices share a starting address: i = 2 gives byte 6.
        UINT byte = UINT(i) * 3;
        switch (i % 6) {
        // Mixing in n makes the files differ from one another: i = 6 gives "49" in file 7 and "50"
        // in file 8.
        case 0: wsprintfA(text, "%d", (i * 7 + n) % 250); Add(map, false, byte, 0, 0, 0, text, 8); break;
        case 1: wsprintfA(text, "%X", (i * 13 + n) & 0xFFFF); Add(map, false, byte, 0, 1, 0, text, 16); break;
        case 2: Add(map, false, byte, 0, 4, 0, (i + n) % 2 ? "1010" : "0110", 4); break;
        case 3: wsprintfA(text, "Zon %d", i % 100); Add(map, false, byte, 0, 5, 0, text, 16 * 8); break;
        case 4: wsprintfA(text, "%d", (i + n) % 60); Add(map, false, byte, 0, 9, 0, text, 8); break;
        default: wsprintfA(text, "%02X", (i * 31 + n) & 0xFF); Add(map, false, byte, 0, 2, 0, text, 8); break;
        }
    }
    // The divisors here and below are the lengths of the tables. File 9 becomes "Kund 9 Bengt" (9
    // % 8 = 1), on "Norra l\xE5ngg. 10" (9 % 5 = 4) in Sandviken (9 % 6 = 3).
    wsprintfA(text, "Kund %d %s", n, kNames[n % 8]);
    Add(map, true, 100, 0, 5, 2, text, 0);
    wsprintfA(text, "%s %d", kStreets[n % 5], n % 97 + 1);
    Add(map, true, 101, 0, 5, 2, text, 0);
    Add(map, true, 102, 0, 5, 2, kTowns[n % 6], 0);
    wsprintfA(text, "026-%06d", n * 37 % 1000000);
    Add(map, true, 103, 0, 5, 2, text, 0);
    wsprintfA(text, "Avtal %05d", n);
    Add(map, true, 104, 0, 5, 2, text, 0);
    for (int u = 0; u < 35; ++u) {
        wsprintfA(text, "%s %d", kNames[(n + u) % 8], u);
        // Addresses run from 10000 to 10850, clear of the facts at 100 to 104.
        Add(map, true, 10000 + 25 * UINT(u), 0, 5, 0, text, 0);
    }
}
}

int main(int argc, char** argv)
{
    int files = argc > 1 ? std::atoi(argv[1]) : 10000;
    int items = argc > 2 ? std::atoi(argv[2]) : 2500;
    // Answering every box with OK keeps the run going without a user, and the printed text still
    // shows what was said.
    SetMessageBoxHandler([](const MessageBoxCall& call) {
        std::printf("message box %u: %s\n", call.id, call.text.c_str());
        return IDOK;
    });
    TempDir dir;
    CString folder = UseOfficeFolder(dir);
    std::printf("%d files of %d items\n", files, items);

    double t0 = Now();
    if (!MakeDataFiles(
            files, "KD 375 v2.1", "Systeml\xF6sen", [&](CDataMap& map, int n) { FillInstallation(map, n, items); },
            [&](int n) { return NumberedFile(folder, n); }))
        return 1;
    // Covers filling the maps as well as the saves and the commit of the batch.
    double created = Now() - t0;
    std::printf("created (one index batch): %.2f s, %.2f ms per file\n", created, created * 1000 / files);

    // One file: save (with and without its index update) and load.
    CDataMap map;
    DataFile file;
    FillInstallation(map, 7, items);
    // Number 7 gives Q0000070.ZTD, filled as in the first step, so with eight files or more the
    // saves replace an existing file with the same values.
    CString one = NumberedFile(folder, 7);
    std::vector<double> saves, savesIndexed, loads;
    for (int i = 0; i < 20; ++i) {
        {
            // The open batch keeps the index update out of this save's time. The block ends before
            // the next save, which must run outside any batch to be timed with its update.
            IndexBatch batch(Names::DataIndex);
            t0 = Now();
            file.Save(one, "KD 375 v2.1", "Systeml\xF6sen", map, FALSE);
            saves.push_back(Now() - t0);
        }
        t0 = Now();
        file.Save(one, "KD 375 v2.1", "Systeml\xF6sen", map, FALSE);
        savesIndexed.push_back(Now() - t0);
        t0 = Now();
        if (!file.Load(one, FALSE)) std::printf("load failed\n");
        loads.push_back(Now() - t0);
    }
    std::printf("save one file: %.2f ms (%.2f ms with its DATA.ZTI update over %d lines)\n", Median(saves) * 1000,
                Median(savesIndexed) * 1000, files);
    std::printf("load one file: %.2f ms (%d items)\n", Median(loads) * 1000, file.GetMap().GetCount());

    // Rebuild against plain reading; each twice, warm.
    long long bytes = 0;
    std::vector<double> reads, rebuilds;
    for (int i = 0; i < 3; ++i) {
        reads.push_back(ReadAllBytes(folder, &bytes));
        t0 = Now();
        // Runs right after the plain read in each of the three rounds, so both work on recently
        // read files. Median takes the middle of three, which keeps one cold first round from
        // deciding the ratio.
        if (!BuildDataIndex()) std::printf("rebuild failed\n");
        rebuilds.push_back(Now() - t0);
    }
    double read = Median(reads), rebuild = Median(rebuilds);
    std::printf("read the files' bytes: %.2f s (%.0f MB)\n", read, double(bytes) / 1e6);
    std::printf("rebuild DATA.ZTI: %.2f s = %.2f x reading\n", rebuild, rebuild / read);

    const char* searches[][2] = {{"g\xE4vle", nullptr}, {"storgatan", "kund 9"}, {"nowhere", nullptr}, {nullptr, nullptr}};
    for (auto& s : searches) {
        CStringList words, results;
        // Null slots are skipped, so the last pair searches with an empty word list.
        for (const char* w : s)
            if (w) words.AddTail(w);
        std::vector<double> times;
        for (int i = 0; i < 10; ++i) {
            // Emptied outside the timed part, so the count printed below belongs to the last
            // search alone.
            results.RemoveAll();
            t0 = Now();
            SearchIndex(Names::DataIndex, words, results);
            times.push_back(Now() - t0);
        }
        std::printf("search %-22s %6d lines found: %.1f ms\n",
                    (std::string("\"") + (s[0] ? s[0] : "") + (s[1] ? std::string(" ") + s[1] : "") + "\"").c_str(),
                    results.GetCount(), Median(times) * 1000);
    }
    OverrideProgramDir("");
    return 0;
}
