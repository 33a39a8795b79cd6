// Exporting all files of FILES\ to another folder and importing them into an empty program
// folder (and merging them into one that holds older copies), against copying the same bytes
// with the system's file copy. Run for several numbers of files to show the growth.
//   bench_exchange.exe [files ...]     (default 250 500 1000)
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "files/DataFile.h"
#include "files/ExportDlg.h"
#include "files/ImportDlg.h"
#include "files/IndexBatch.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include "tests/common/TempDir.h"
#include "bench/BenchFiles.h"

namespace {
// Makes an office folder of data files, then times a system copy, an export, a merge and an import
// of them, and prints the medians with their ratios to the copy. RunDialog operates the program's
// own dialogs through an init hook and a message box handler, so no user is needed. Within a round
// the order matters: the export fills the folder that the merge and the import read, and the
// program folder is switched before each dialog to the one it should work on.
const int kItems = 200;
// An odd number gives Median a true middle value.
const int kRounds = 3;
// Shared by the saved files and both import dialogs.
const char* const kPassword = "kontoret";

std::vector<CString> DataFilesOf(const CString& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA(folder + "*.ZTD", &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    // FindFirstFile has already delivered the first match, so each name is stored before the next
    // is asked for.
    do names.emplace_back(found.cFileName);
    while (::FindNextFileA(h, &found));
    ::FindClose(h);
    return names;
}

double SystemCopy(const CString& from, const CString& to)
{
    std::vector<CString> names = DataFilesOf(from);
    // Started after the folder has been listed, so the time is that of the copying alone.
    Clock::time_point start = Clock::now();
    for (const CString& name : names)
        if (!::CopyFileA(from + name, to + name, FALSE)) {
            // Ends the whole run, as every ratio is measured against a complete copy.
            std::printf("system copy failed: %s\n", name.c_str());
            std::exit(1);
        }
    return Seconds(start);
}

// Runs a dialog with the folder filled in and confirmed; the summary must count `expected` copies.
template <class Dlg>
double RunDialog(Dlg& dlg, UINT radio, const CString& folder, int expected)
{
    // Fills in the dialog as it initialises. OK is posted, not sent, so it is handled later from
    // the message queue, when the fields are set. A radio of 0 means there is no button to check.
    CDialog::SetInitHook([&](CDialog& d) {
        if (radio) ::CheckDlgButton(d.m_hWnd, radio, BST_CHECKED);
        d.SetDlgItemText(IDC_EXCHANGE_FOLDER, folder);
        d.PostMessage(WM_COMMAND, IDOK, 0);
    });
    CString summary;
    SetMessageBoxHandler([&](const MessageBoxCall& call) {
        // Each box replaces the text of the one before, so the last one shown is taken as the
        // summary.
        summary = call.text;
        return IDOK;
    });
    Clock::time_point start = Clock::now();
    dlg.DoModal();
    double seconds = Seconds(start);
    // Stays -1 when the summary does not start with a number, and so cannot pass for a count, not
    // even for an expected 0.
    int copied = -1;
    std::sscanf(summary.c_str(), "%d", &copied);
    if (copied != expected) {
        std::printf("expected %d copies, the summary says: %s\n", expected, summary.c_str());
        std::exit(1);
    }
    return seconds;
}

void Measure(int count)
{
    TempDir office;
    MakeDataFolders(office.Path());
    OverrideProgramDir(office.Path());
    if (!MakeDataFiles(
            count, "KD 375", kPassword, [](CDataMap& map, int n) { FillCustomerMap(map, n, kItems); },
            [&](int n) {
                CString path;
                // File 0 becomes B0000000.ZTD, the one read below as the sample for the printed
                // size.
                path.Format("%sFILES\\B%07d.ZTD", office.Path().c_str(), n);
                return path;
            }))
        std::exit(1);
    std::string sample;
    TempDir::ReadFile(office / "FILES\\B0000000.ZTD", sample);

    std::vector<double> copy, exported, imported, merged;
    for (int round = 0; round < kRounds; ++round) {
        // New folders in every round, so no copy or export finds files left by the last one.
        TempDir plain, disk, laptop;
        MakeDataFolders(laptop.Path());
        copy.push_back(SystemCopy(office / "FILES\\", plain.Path()));

        OverrideProgramDir(office.Path());
        ExportDlg exportDlg(nullptr);
        exported.push_back(RunDialog(exportDlg, IDC_EXPORT_ALL, disk.Path(), count));

        // Not timed: it only gives the laptop the same files, which are then dated back.
        SystemCopy(disk.Path(), laptop / "FILES\\");
        // Older copies in the laptop: every file is merged.
        for (const CString& name : DataFilesOf(laptop / "FILES\\")) SetFileModTime(laptop / "FILES\\" + name, 1500000000);
        OverrideProgramDir(laptop.Path());
        ImportDlg mergeDlg(kPassword);
        merged.push_back(RunDialog(mergeDlg, 0, disk.Path(), count));

        // The import needs a program folder with an empty FILES\, which the laptop no longer has.
        TempDir fresh;
        MakeDataFolders(fresh.Path());
        OverrideProgramDir(fresh.Path());
        ImportDlg importDlg(kPassword);
        imported.push_back(RunDialog(importDlg, 0, disk.Path(), count));
    }
    OverrideProgramDir(CString());
    double c = Median(copy), e = Median(exported), i = Median(imported), m = Median(merged);
    std::printf("%5d files of %zu bytes: system copy %.3f s (%.0f us/file) | export %.3f s (%.0f us/file, %.2f x) | "
                "import %.3f s (%.0f us/file, %.2f x) | merge %.3f s (%.0f us/file, %.2f x)\n",
                count, sample.size(), c, 1e6 * c / count, e, 1e6 * e / count, e / c, i, 1e6 * i / count, i / c, m,
                1e6 * m / count, m / c);
}
}

int main(int argc, char** argv)
{
    std::vector<int> counts;
    for (int a = 1; a < argc; ++a) counts.push_back(std::atoi(argv[a]));
    if (counts.empty()) counts = {250, 500, 1000};
    std::printf("medians of %d rounds; the ratio is against the system's file copy of the same files\n", kRounds);
    for (int n : counts) Measure(n);
    return 0;
}
