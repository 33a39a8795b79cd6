// The search dialog at an office's scale: 10,000 data files. Through the index, a search with
// one and with three words, each including the sort and filling the dialog's list; without the
// index, every file loaded and searched, against just reading the files' bytes.
//   bench_search.exe [files] [items per file]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <algorithm>
#include "files/Collation.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/IndexBatch.h"
#include "files/ResultLists.h"
#include "files/SeekDlg.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include "tests/common/MapItems.h"
#include "tests/common/TempDir.h"
#include "bench/BenchFiles.h"

namespace {
// One installation: device values, then the customer's indexed facts and the user names.
void FillInstallation(CDataMap& map, int n, int items)
{
    map.Clear();
    char text[64];
    for (int i = 0; i < items - 40; ++i) {
        if (i % 3 == 0) wsprintfA(text, "Zon %d", i % 100);
        else wsprintfA(text, "%d", (i * 7 + n) % 250);
        PutItem(map, false, UINT(i) * 3, i % 3 == 0 ? 5 : 0, 0, text);
    }
    wsprintfA(text, "%s %s %d", kNames[n % 8], n % 2 ? "Svensson" : "Lind", n);
    PutItem(map, true, 100, 5, 2, text);
    wsprintfA(text, "%s %d", kStreets[n % 5], n % 97 + 1);
    PutItem(map, true, 101, 5, 2, text);
    PutItem(map, true, 102, 5, 2, kTowns[n % 6]);
    wsprintfA(text, "026-%06d", n * 37 % 1000000);
    PutItem(map, true, 103, 5, 2, text);
    for (int u = 0; u < 35; ++u) {
        wsprintfA(text, "%s %d", kNames[(n + u) % 8], u);
        PutItem(map, true, 10000 + 25 * UINT(u), 5, 0, text);
    }
}

int ListCount(SeekDlg& dlg)
{
    return int(::SendMessageA(dlg.GetDlgItem(IDC_SEEK_LIST), LB_GETCOUNT, 0, 0));
}
}

int main(int argc, char** argv)
{
    int files = argc > 1 ? std::atoi(argv[1]) : 10000;
    int items = argc > 2 ? std::atoi(argv[2]) : 1000;
    SetMessageBoxHandler([](const MessageBoxCall& call) { return call.id == IDS_SEARCH_NO_INDEX ? IDYES : IDOK; });
    TempDir dir;
    CString folder = UseOfficeFolder(dir);
    std::printf("%d files of %d items\n", files, items);

    double t0 = Now();
    if (!MakeDataFiles(
            files, "KD 375 v2.1", "system", [&](CDataMap& map, int n) { FillInstallation(map, n, items); },
            [&](int n) { return NumberedFile(folder, n); }))
        return 1;
    std::printf("created in %.1f s\n", Now() - t0);

    // Through the index, as the user searches: the words typed, "Sök" pressed, the list filled.
    SeekDlg dlg;
    dlg.ShowWindow(SW_SHOW);
    const char* searches[] = {"", "a", "svensson", "lind g\xE4vle 026", "\"anna lind\" storgatan 0", "nowhere"};
    for (const char* text : searches) {
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            dlg.SetDlgItemText(IDC_SEEK_WORDS, text);
            t0 = Now();
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_SEARCH, BN_CLICKED),
                            reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_SEEK_SEARCH)));
            times.push_back(Now() - t0);
        }
        std::printf("index search %-28s %6d files listed: %6.1f ms (fastest %.1f)\n",
                    (std::string("\"") + text + "\"").c_str(), ListCount(dlg), Median(times) * 1000,
                    *std::min_element(times.begin(), times.end()) * 1000);
    }

    // The sort alone, 10,000 lines.
    {
        CStringList lines, none;
        SearchIndex(Names::DataIndex, none, lines);
        std::vector<double> times;
        for (int i = 0; i < 9; ++i) {
            CStringList copy = lines;
            t0 = Now();
            SortByCollation(copy);
            times.push_back(Now() - t0);
        }
        std::printf("sort of %d lines alone: %.1f ms\n", lines.GetCount(), Median(times) * 1000);
    }

    // Without the index: every file loaded; a word found nowhere makes each file be read whole.
    long long bytes = 0;
    int count = 0;
    std::vector<double> reads, scans;
    int found = 0;
    for (int i = 0; i < 3; ++i) {
        reads.push_back(ReadAllBytes(folder, &bytes, &count));
        CStringList words, results;
        words.AddTail("nowhere");
        t0 = Now();
        SeekDlg::SearchFiles(words, results);
        scans.push_back(Now() - t0);
        found = results.GetCount();
    }
    double read = Median(reads), scan = Median(scans);
    std::printf("read the files' bytes: %.2f s (%d files, %.0f MB) = %.0f files/s\n", read, count, double(bytes) / 1e6,
                count / read);
    std::printf("search without the index (%d found): %.2f s = %.0f files/s, %.2f x reading\n", found, scan,
                files / scan, scan / read);
    {
        CStringList words, results;
        words.AddTail("zon 42");
        words.AddTail("\xC5ke 3");
        t0 = Now();
        SeekDlg::SearchFiles(words, results);
        std::printf("search without the index, two words found early in most files (%d found): %.2f s\n",
                    results.GetCount(), Now() - t0);
    }
    OverrideProgramDir("");
    return 0;
}
