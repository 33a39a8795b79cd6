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
#include "framework/Profile.h"
#include "res/resource.h"
#include "tests/common/TempDir.h"
#include "bench/BenchClock.h"

namespace {
const char* const kStreets[] = {"Storgatan", "Kyrkv\xE4gen", "\xC5sgr\xE4nd", "Industriv\xE4gen", "Norra l\xE5ngg."};
const char* const kTowns[] = {"G\xE4vle", "\xD6rebro", "Ume\xE5", "Sandviken", "Falun", "Borl\xE4nge"};
const char* const kNames[] = {"Anna", "Bengt", "Cecilia", "David", "Eva", "\xC5ke", "\xD6rjan", "Lena"};

void Add(CDataMap& map, bool fileOnly, UINT byte, BYTE type, BYTE flags, const char* text)
{
    BitAddress a;
    a.Set(fileOnly, byte, 0);
    DataItem* item = map.GetOrCreate(a);
    item->type = type;
    item->flags = flags;
    item->SetText(text);
}

// One installation: device values, then the customer's indexed facts and the user names.
void FillInstallation(CDataMap& map, int n, int items)
{
    map.Clear();
    char text[64];
    for (int i = 0; i < items - 40; ++i) {
        if (i % 3 == 0) wsprintfA(text, "Zon %d", i % 100);
        else wsprintfA(text, "%d", (i * 7 + n) % 250);
        Add(map, false, UINT(i) * 3, i % 3 == 0 ? 5 : 0, 0, text);
    }
    wsprintfA(text, "%s %s %d", kNames[n % 8], n % 2 ? "Svensson" : "Lind", n);
    Add(map, true, 100, 5, 2, text);
    wsprintfA(text, "%s %d", kStreets[n % 5], n % 97 + 1);
    Add(map, true, 101, 5, 2, text);
    Add(map, true, 102, 5, 2, kTowns[n % 6]);
    wsprintfA(text, "026-%06d", n * 37 % 1000000);
    Add(map, true, 103, 5, 2, text);
    for (int u = 0; u < 35; ++u) {
        wsprintfA(text, "%s %d", kNames[(n + u) % 8], u);
        Add(map, true, 10000 + 25 * UINT(u), 5, 0, text);
    }
}

double ReadAllBytes(const CString& folder, long long* total, int* count)
{
    double t0 = Now();
    std::vector<char> buf(1 << 16);
    *total = 0;
    *count = 0;
    WIN32_FIND_DATAA fd;
    HANDLE find = ::FindFirstFileA(folder + "*.ZTD", &fd);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        HANDLE h = ::CreateFileA(folder + fd.cFileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD got;
        while (::ReadFile(h, buf.data(), DWORD(buf.size()), &got, nullptr) && got) *total += got;
        ::CloseHandle(h);
        ++*count;
    } while (::FindNextFileA(find, &fd));
    ::FindClose(find);
    return Now() - t0;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    Profile::WriteString("", Names::ComputerID, "Q");
    TempDir dir;
    ::CreateDirectoryA(dir / "FILES", nullptr);
    ::CreateDirectoryA(dir / "INDEX", nullptr);
    OverrideProgramDir(dir.Path());
    CString folder = dir.Path() + Names::FilesDir;
    std::printf("%d files of %d items\n", files, items);

    CDataMap map;
    DataFile file;
    double t0 = Now();
    {
        IndexBatch batch(Names::DataIndex);
        for (int n = 0; n < files; ++n) {
            FillInstallation(map, n, items);
            CString path;
            path.Format("%sQ%06d0.ZTD", folder.c_str(), n);
            if (!file.Save(path, "KD 375 v2.1", "system", map, FALSE)) {
                std::printf("save %d failed\n", n);
                return 1;
            }
        }
        batch.Commit();
    }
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
