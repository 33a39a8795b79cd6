// Re-saving every data file of FILES\ under a new system password, against loading and saving
// the same files without any index work.
//   bench_reencrypt.exe [files] [items per file]
#include <windows.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "files/DataFile.h"
#include "files/IndexBatch.h"
#include "files/Reencrypt.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/AfxMessageBox.h"
#include "tests/common/TempDir.h"
#include "bench/BenchFiles.h"

namespace {
// The number is padded to seven digits, so 12 becomes B0000012 plus the extension. Making the
// files and the plain pass both take their names from here, so they work on the same set.
CString FileName(int n)
{
    CString name;
    name.Format("B%07d%s", n, Names::DataExt);
    return name;
}

// Every file loaded and saved again under the password; the index is left out because its
// folder is gone for this pass.
double LoadAndSaveAll(const CString& folder, int count, const CString& password)
{
    Clock::time_point start = Clock::now();
    DataFile file;
    CString key, system, mark;
    for (int n = 0; n < count; ++n) {
        CString path = folder + FileName(n);
        // ReadHeader goes first because it supplies the system name that Save is given. One
        // failure ends the program, since the time of a partial pass could not be compared with a
        // full one.
        if (!file.ReadHeader(path, key, system, mark, FALSE) || !file.Load(path, FALSE) ||
            !file.Save(path, system, password, file.GetMap(), FALSE)) {
            std::printf("load and save failed: %s\n", path.c_str());
            std::exit(1);
        }
    }
    return Seconds(start);
}

// The new password comes first, the reverse of the from and to order in main's loop. Both are
// plain strings, so the compiler would not notice a swap.
double ReencryptAll(const CString& newPassword, const CString& oldPassword)
{
    Clock::time_point start = Clock::now();
    if (!ReencryptDataFiles(newPassword, oldPassword)) {
        std::printf("re-saving reported files it could not re-save\n");
        std::exit(1);
    }
    return Seconds(start);
}
}

int main(int argc, char** argv)
{
    int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    int items = argc > 2 ? std::atoi(argv[2]) : 200;
    int boxes = 0;
    // Answering in code keeps a box from halting a timed pass; the count is printed at the end.
    SetMessageBoxHandler([&](const MessageBoxCall&) {
        ++boxes;
        return IDOK;
    });
    TempDir dir;
    OverrideProgramDir(dir.Path());
    CString folder = dir / Names::FilesDir, index = dir / Names::IndexDir;
    CString awayIndex = dir / "INDEX-away";
    ::CreateDirectoryA(folder, nullptr);
    ::CreateDirectoryA(index, nullptr);

    Clock::time_point start = Clock::now();
    if (!MakeDataFiles(
            count, "KD 375", "old", [&](CDataMap& map, int n) { FillCustomerMap(map, n, items); },
            [&](int n) { return folder + FileName(n); }))
        return 1;
    std::string sample;
    TempDir::ReadFile(folder + FileName(0), sample);
    std::printf("%d data files of %d items (%zu bytes each) made in %.2f s\n", count, items, sample.size(),
                Seconds(start));

    std::vector<double> plain, resaved;
    const char* passwords[] = {"old", "new"};
    // Round 0 goes from old to new, round 1 back from new to old. The plain pass saves under the
    // password the files already have, so the re-saving after it still gets the right old one. The
    // index folder must be back in place before ReencryptAll, whose time is meant to include the
    // index work.
    for (int round = 0; round < 2; ++round) {
        const char* from = passwords[round % 2];
        const char* to = passwords[(round + 1) % 2];
        ::MoveFileA(index, awayIndex);
        plain.push_back(LoadAndSaveAll(folder, count, from));
        ::MoveFileA(awayIndex, index);
        resaved.push_back(ReencryptAll(to, from));
    }
    double bestPlain = *std::min_element(plain.begin(), plain.end());
    double bestResaved = *std::min_element(resaved.begin(), resaved.end());
    // Both rounds are printed by fixed position, so a change to the loop's count has to be
    // followed here.
    std::printf("load and save without the index: %.2f s, %.2f s\n", plain[0], plain[1]);
    std::printf("ReencryptDataFiles:              %.2f s, %.2f s\n", resaved[0], resaved[1]);
    // With best times of 8 s plain and 12 s re-saved this prints 1.50.
    std::printf("ratio (best of each): %.2f (target: at most 2)\n", bestResaved / bestPlain);
    std::printf("message boxes answered: %d\n", boxes);
    OverrideProgramDir(CString());
    return 0;
}
