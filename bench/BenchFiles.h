// The benchmarks' data files: a program folder's FILES\ and INDEX\, installations made in one
// index batch, the customers' words they hold, and the median of a run of timings.
#pragma once
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "files/DataFile.h"
#include "files/IndexBatch.h"
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "tests/common/TempDir.h"
#include "bench/BenchClock.h"

inline const char* const kStreets[] = {"Storgatan", "Kyrkv\xE4gen", "\xC5sgr\xE4nd", "Industriv\xE4gen", "Norra l\xE5ngg."};
inline const char* const kTowns[] = {"G\xE4vle", "\xD6rebro", "Ume\xE5", "Sandviken", "Falun", "Borl\xE4nge"};
inline const char* const kNames[] = {"Anna", "Bengt", "Cecilia", "David", "Eva", "\xC5ke", "\xD6rjan", "Lena"};

// FILES\ and INDEX\ of a program folder (which ends in a backslash).
inline void MakeDataFolders(const CString& programDir)
{
    ::CreateDirectoryA(programDir + Names::FilesDir, nullptr);
    ::CreateDirectoryA(programDir + Names::IndexDir, nullptr);
}

// The folder in use as an office's program folder: FILES\ and INDEX\, computer id "Q"; its FILES\.
inline CString UseOfficeFolder(const TempDir& dir)
{
    Profile::WriteString("", Names::ComputerID, "Q");
    MakeDataFolders(dir.Path());
    OverrideProgramDir(dir.Path());
    return dir.Path() + Names::FilesDir;
}

// The n-th data file of the folder, under the computer id "Q".
inline CString NumberedFile(const CString& folder, int n)
{
    CString name;
    name.Format("%sQ%06d0.ZTD", folder.c_str(), n);
    return name;
}

// An installation's values: device fields, every tenth a customer's text in the file only, and
// every fiftieth in the index line.
inline void FillCustomerMap(CDataMap& map, int file, int items)
{
    BitAddress a;
    char text[64];
    for (int i = 0; i < items; ++i) {
        bool fileOnly = i % 10 == 0;
        a.Set(fileOnly, fileOnly ? 10000 + 25 * UINT(i / 10) : 16 + 2 * UINT(i), 0);
        DataItem* item = map.GetOrCreate(a);
        item->type = BYTE(fileOnly ? 5 : i % 3);
        if (i % 50 == 0) item->flags = DataItem::kIndexFlag;
        if (fileOnly)
            snprintf(text, sizeof text, "Kund %d, Storgatan %d", file, i);
        else
            snprintf(text, sizeof text, "%d", (file * 31 + i) % 256);
        item->SetText(text);
    }
}

// `count` data files of the system saved in one batch of DATA.ZTI: file n filled by fill(map, n)
// into an empty map and saved at path(n). False, and said, at the first that could not be saved.
template <class Fill, class Path>
bool MakeDataFiles(int count, const char* system, const char* password, Fill fill, Path path)
{
    IndexBatch batch(Names::DataIndex);
    CDataMap map;
    DataFile file;
    for (int n = 0; n < count; ++n) {
        map.Clear();
        fill(map, n);
        CString at = path(n);
        if (!file.Save(at, system, password, map, FALSE)) {
            std::printf("could not make %s\n", at.c_str());
            return false;
        }
    }
    batch.Commit();
    return true;
}

// Seconds to read every data file of the folder's bytes; their sum, and how many files (when asked).
inline double ReadAllBytes(const CString& folder, long long* total, int* count = nullptr)
{
    double t0 = Now();
    std::vector<char> buf(1 << 16);
    *total = 0;
    if (count) *count = 0;
    WIN32_FIND_DATAA fd;
    HANDLE find = ::FindFirstFileA(folder + "*.ZTD", &fd);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        HANDLE h = ::CreateFileA(folder + fd.cFileName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD got;
        while (::ReadFile(h, buf.data(), DWORD(buf.size()), &got, nullptr) && got) *total += got;
        ::CloseHandle(h);
        if (count) ++*count;
    } while (::FindNextFileA(find, &fd));
    ::FindClose(find);
    return Now() - t0;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
