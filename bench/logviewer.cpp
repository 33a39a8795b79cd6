// Event-log viewer speed: opening the viewer on a log of millions of empty lines (time and memory;
// it lists the newest of them), on a log of 100,000 records, a free-text filter of three terms, and
// printing 10,000 entries to a file printer.
//   bench_logviewer.exe [records] [printed entries] [empty lines]
#include <windows.h>
#include <psapi.h>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>
#include "bench/BenchClock.h"
#include "bench/BenchLogRecords.h"
#include "files/UserNameTable.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "forms/LogDefinitions.h"
#include "eventlog/EventLogDlg.h"
#include "eventlog/EventLogPrint.h"
#include "eventlog/LogEntryList.h"
#include "eventlog/LogFile.h"
#include "eventlog/LogFilter.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPrinter.h"

namespace {
// Titles, dates, users, colours and a few details, as a central's template has them.
LogDefinitions Template()
{
    LogDefinitions d;
    d[0x01] = {{22, "Inbrottslarm\n"}, {23, "1"}, {22, "\nSektion "}, {24, "8"}, {22, " Linje "}, {24, "9"},
               {32, "FF0000:FFFFFF"}};
    d[0x02] = {{22, "Sabotagelarm\n"}, {23, "1"}, {22, "\nEnhet "}, {24, "8"}, {32, "FF0000:FFFF00"}};
    d[0x03] = {{22, "Hotlarm\n"}, {23, "1"}, {22, "\nAnv\xE4ndare: "}, {30, "7"}, {32, "FFFFFF:FF0000"}};
    d[0x04] = {{22, "Tillkoppling\n"}, {23, "1"}, {22, "\nAnv\xE4ndare: "}, {30, "7"}, {22, "\nUtg\xE5ngar: "},
               {25, "9:2"}};
    d[0x05] = {{22, "Fr\xE5nkoppling\n"}, {23, "1"}, {22, "\nAnv\xE4ndare: "}, {30, "7"}};
    d[0x06] = {{22, "Fel\n"}, {23, "1"}, {22, "\nKod: "}, {24, "7"}, {32, "0000FF:FFFFFF"}};
    d[0x09] = {{22, "D\xF6rr\n"}, {23, "1"}, {22, "\nD\xF6rr "}, {24, "8"}, {22, " \xF6ppnad"}};
    return d;
}

std::vector<std::string> LogLines(int count)
{
    std::mt19937 rng(11);
    // The codes 0x2C, 0x2E and 0x40 have no definition in Template(), so some records reach the
    // decoder without one.
    static const BYTE codes[] = {1, 2, 3, 4, 5, 6, 9, 0x2C, 0x2E, 0x40};
    std::vector<std::string> lines;
    lines.reserve(size_t(count));
    BYTE r[16];
    CString line;
    for (int i = 0; i < count; ++i) {
        RandomLogRecord(rng, codes, r);
        RecordToHex(line, r);
        lines.push_back(line.str());
    }
    return lines;
}

bool WriteLog(const CString& path, const std::vector<std::string>& lines)
{
    std::string text;
    // 32 hex digits and CR LF make 34 characters a line, so the text is built without growing its
    // buffer.
    text.reserve(lines.size() * 34);
    for (const auto& l : lines) text += l + "\r\n";
    return TempDir::WriteFile(path, text.data(), text.size());
}

PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    // The structure must carry its own size when it is handed to Windows.
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double Megabytes(SIZE_T bytes)
{
    return bytes / 1048576.0;
}

// The figures of one viewer run, filled in by the init hook and OnShown while ShowEventLog is
// still running. `opened` and `painted` count from the same start, so the second includes the
// first; `filtered` has a start of its own.
struct ViewerTimes {
    double opened = 0;    // ShowEventLog until its initialisation (load, decode, fill) is done
    double painted = 0;   // until the dialog is on screen and painted
    double filtered = 0;  // "Sök" with three free-text terms, painted
    int items = 0, shownAfterFilter = 0;
    double workingSet = 0;  // MB, while the viewer is open and painted
};

// A timer callback gets no pointer from its caller, so the results are reached through this
// global. It is set only while OpenAndFilter runs, and the hook and OnShown use it without a
// check.
ViewerTimes* gTimes = nullptr;
// Set just before ShowEventLog; both opening times are measured from it.
Clock::time_point gStart;

// Handles the messages already waiting, without waiting for more, then has the dialog paint at
// once whatever is still invalid. After this call the screen work belongs to the time being
// measured.
void Pump(HWND dlg)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // IsDialogMessage dispatches what it handles itself, so only the messages it declines go
        // on to the normal path. Otherwise they would be handled twice.
        if (!::IsDialogMessageA(dlg, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    ::UpdateWindow(dlg);
}

// Runs once, from the viewer's own message loop: it stops its timer, takes the painted time,
// applies the filter, and posts OK so that the viewer closes and ShowEventLog can return. Closing
// must come last, since each step before it needs the dialog's controls.
void CALLBACK OnShown(HWND dlg, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(dlg, id);
    // A hidden window would not be painted, and the painted time would then mean nothing.
    if (!::IsWindowVisible(dlg)) ::ShowWindow(dlg, SW_SHOWNORMAL);
    Pump(dlg);
    gTimes->painted = Seconds(gStart);
    // Read before the filter runs, so it shows the viewer with its full list.
    gTimes->workingSet = Megabytes(MemoryCounters().WorkingSetSize);
    HWND list = ::GetDlgItem(dlg, 1105);
    gTimes->items = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    ::SetDlgItemTextA(dlg, 1100, "hotlarm;d\xF6rr 1;sektion 7");
    auto start = Clock::now();
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(1097, BN_CLICKED), LPARAM(::GetDlgItem(dlg, 1097)));
    // The click was sent, not posted, so its handler has finished by now; this adds the repainting
    // of the list to the filter's time.
    Pump(dlg);
    gTimes->filtered = Seconds(start);
    gTimes->shownAfterFilter = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
}

ViewerTimes OpenAndFilter(const CString& path, const LogDefinitions& definitions)
{
    ViewerTimes times;
    // Points at a local variable, which is valid because the viewer is closed and the pointer
    // cleared before this function returns.
    gTimes = &times;
    // The hook runs inside the viewer's initialisation, before anything can be measured on screen.
    // It therefore notes the time and leaves the rest to a timer. Windows raises the 1 ms asked
    // for to its minimum of about 10 ms, and `painted` includes that wait.
    SetEventLogInitHook([](HWND dlg) {
        gTimes->opened = Seconds(gStart);
        ::SetTimer(dlg, 1, 1, OnShown);
    });
    gStart = Clock::now();
    ShowEventLog(path, &definitions, nullptr);
    SetEventLogInitHook(nullptr);
    gTimes = nullptr;
    return times;
}

// A log of nothing but line feeds, as large as asked: the viewer lists the newest lines it can
// hold and says so, in a time and memory that do not grow with the file's lines.
void EmptyLines(const TempDir& dir, const LogDefinitions& definitions, long lines)
{
    CString path = dir / "EMPTY.LOG";
    {
        // Written piece by piece, so that the peak below is the viewer's own.
        HANDLE f = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        std::string piece(1 << 20, '\n');
        bool ok = f != INVALID_HANDLE_VALUE;
        // By default 30,000,000 lines make 28 full pieces of 1,048,576 bytes and a last one of
        // 639,872. The final subtraction takes `left` below zero, which ends the loop.
        for (long left = lines; ok && left > 0; left -= long(piece.size())) {
            DWORD n = DWORD(std::min<long>(left, long(piece.size()))), written = 0;
            // A write that succeeds but stores fewer bytes than asked also counts as a failure.
            ok = ::WriteFile(f, piece.data(), n, &written, nullptr) && written == n;
        }
        // Closed before the viewer opens the log, and also when a write has failed.
        if (f != INVALID_HANDLE_VALUE) ::CloseHandle(f);
        if (!ok) {
            printf("empty lines: the file could not be written\n");
            return;
        }
    }
    // Taken before the viewer opens, so the printed line can set its memory use against what the
    // process already held.
    PROCESS_MEMORY_COUNTERS before = MemoryCounters();
    CString note;
    // Keeps the text of the viewer's message for the printout and answers OK, as a real box would
    // hold up the measurement.
    SetMessageBoxHandler([&](const MessageBoxCall& call) {
        note = call.text;
        return IDOK;
    });
    ViewerTimes t = OpenAndFilter(path, definitions);
    // The handler refers to the local `note`, so it is removed before that goes out of scope.
    SetMessageBoxHandler(nullptr);
    // Keeps the result on one printed line.
    note.Replace('\n', ' ');
    printf("viewer on %ld empty lines (%.1f MB): initialised %.3f s, painted %.3f s (%d items); working set %.1f MB "
           "while open, peak %.1f MB (before: %.1f MB, peak %.1f MB); note: %s\n",
           lines, Megabytes(SIZE_T(lines)), t.opened, t.painted, t.items, t.workingSet,
           Megabytes(MemoryCounters().PeakWorkingSetSize), Megabytes(before.WorkingSetSize),
           Megabytes(before.PeakWorkingSetSize), note.IsEmpty() ? "(none)" : note.c_str());
}

void Printing(const TempDir& dir, const LogDefinitions& definitions, int count)
{
    CString path = dir / "PRINT.LOG";
    WriteLog(path, LogLines(count));
    LogEntryList entries;
    entries.Load(path, definitions, nullptr);
    TestPrinter printer(dir / "print.ps");
    // Without a test printer this part is left out with a message, and the run still ends
    // normally.
    if (!printer.Ready()) {
        printf("printing: no test printer (%s)\n", printer.Error().c_str());
        return;
    }
    int pages = 0;
    auto start = Clock::now();
    LogPrintResult result = PrintLogEntries(entries.Head(), &pages);
    double seconds = Seconds(start);
    // The print call can return before the printer's file is complete, so the file is waited for
    // separately. Both times count from the same start, and the second includes the first.
    bool written = printer.WaitForOutput(120);
    double untilFile = Seconds(start);
    // Zeroed, so a file that does not exist is reported as 0.0 MB.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExA(printer.OutputPath(), GetFileExInfoStandard, &data);
    printf("print %d entries: %d pages in %.3f s, %.1f pages/s (%s); output file complete after %.3f s (%.1f MB%s)\n",
           count, pages, seconds, pages / seconds, result == LogPrintResult::Printed ? "printed" : "FAILED",
           untilFile, data.nFileSizeLow / 1048576.0, written ? "" : ", NOT WRITTEN");
}
}

int main(int argc, char** argv)
{
    int count = argc > 1 ? atoi(argv[1]) : 100000;
    int printed = argc > 2 ? atoi(argv[2]) : 10000;
    long empty = argc > 3 ? atol(argv[3]) : 30000000L;
    // Zero, negative and non-numeric arguments all fall back to the defaults.
    if (count <= 0) count = 100000;
    if (printed <= 0) printed = 10000;
    if (empty <= 0) empty = 30000000L;
    // Done before any log is decoded, so that the entries can show these names. Only every third
    // user gets one here.
    for (int i = 0; i < kUserNameCount; i += 3) UserNameTable[i].Format("Anv\xE4ndare %d", i);
    LogDefinitions definitions = Template();
    TempDir dir;
    // First, so that the peak working set is this case's.
    EmptyLines(dir, definitions, empty);
    CString path = dir / "0000ABCD.LOG";
    WriteLog(path, LogLines(count));
    {
        // The parts without windows: reading and decoding the file, and the filter itself.
        auto start = Clock::now();
        LogEntryList entries;
        // The same limit as for ReadLogFileTail below, so the two times concern the same number of
        // lines.
        entries.Load(path, definitions, nullptr, kMaxLogViewerEntries);
        double load = Seconds(start);
        LogFilter filter;
        // The three terms the viewer is given in OnShown, so this time can be set against
        // `filtered`, which adds the window's work. They match words in the template's texts for
        // codes 0x03, 0x09 and 0x01.
        MakeLogFilter("", "", "hotlarm;d\xF6rr 1;sektion 7", "", "", filter);
        start = Clock::now();
        size_t shown = 0;
        FilterLogEntries(entries.Head(), filter, &shown);
        double filtering = Seconds(start);
        start = Clock::now();
        std::string content;
        ReadWholeLogFile(path, content, true);
        // Reading and splitting are timed together, as the comparison with the tail is between two
        // ways of getting at lines.
        size_t split = SplitTextLines(content).size();
        double whole = Seconds(start);
        start = Clock::now();
        LogFileTail tail;
        ReadLogFileTail(path, kMaxLogViewerEntries, tail);
        double last = Seconds(start);
        printf("read and decode %d records: %.3f s; free-text filter alone: %.3f s (%zu shown); the file's lines "
               "read whole and split %.3f s (%zu), its last lines read %.3f s (%zu)\n",
               count, load, filtering, shown, whole, split, last, tail.Count());
    }
    // Each round is printed by itself, not as a median, so a slower first opening stays visible.
    for (int round = 0; round < 3; ++round) {
        ViewerTimes t = OpenAndFilter(path, definitions);
        printf("viewer on %d records: initialised %.3f s, painted %.3f s (%d items); free text of three terms "
               "%.3f s (%d items)\n",
               count, t.opened, t.painted, t.items, t.filtered, t.shownAfterFilter);
    }
    Printing(dir, definitions, printed);
    return 0;
}
