// The whole chain of a transfer: the document's write command and its read back, through the
// worker, the link and the simulated central, with the protocol's own timing, over TCP and over the
// serial line paced like 9600 baud. Prints blocks per second against the protocol's bound, and the
// interface thread's time per received block (decoding pages as their bytes arrive) with the
// moment the first page was shown.
//   bench_transfer.exe [pages [baud]]      (defaults 200 pages of 10 blocks each, 9600 baud)
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
#include "bench/BenchClock.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/AfxMessageBox.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/CWinApp.h"
#include "framework/Profile.h"
#include "link/Comm.h"
#include "link/CommMessages.h"
#include "link/LinkTiming.h"
#include "link/PacketCodes.h"
#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "tests/common/SimCentral.h"
#include "tests/common/TempDir.h"
#include "tests/common/TemplateWriter.h"

namespace {
int Baud = 9600;
constexpr int BitsPerByte = 11;
constexpr int RowsPerPage = 10;
const char* const System = "BENCH  V1.0     ";

// One page: ten rows, each a block of its own (a number, a check box and a text).
void WritePage(TemplateWriter& w, int page)
{
    CString name;
    name.Format("Sida %d", page + 1);
    w.Page(name);
    int base = 0x1000 + page * 0x400;
    for (int row = 0; row < RowsPerPage; ++row) {
        int y = 10 + row * 14;
        CString label;
        label.Format("F\xE4lt %d.%d", page + 1, row + 1);
        w.Editbox(label, {70, y, 60, 12}, 0, {(base + row * 16) * 8, 16, 0, 0, "1234"}, 1, {5, 1, 65535, 0});
        w.Checkbox(label, {140, y, 12, 12}, 0, {(base + row * 16 + 2) * 8, 1, 4, 0, "1"});
        w.Editbox(label, {230, y, 80, 12}, 0, {(base + row * 16 + 4) * 8, 64, 5, 0, "Text"}, 0);
    }
    w.EndPage();
}

double BoundPerSecond(bool serial)
{
    double cycleMs = theLinkTiming.afterWriteMs;
    if (serial && Baud > 0) cycleMs = std::max(cycleMs, (PacketSize + 1) * BitsPerByte * 1000.0 / Baud);
    return 1000.0 / cycleMs;
}

// When the first and the last block of a read reached the document (seconds on Now()).
double FirstBlockAt = 0, LastBlockAt = 0;

// After every message: blocks already queued are handled in the same pump as the system name.
void Pump(std::vector<double>* blockMs, const std::function<void()>& afterEach)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        auto t0 = Clock::now();
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
        afterEach();
        if (blockMs && msg.message == WM_COMM_BLOCK) {
            blockMs->push_back(Seconds(t0) * 1000.0);
            if (blockMs->size() == 1) FirstBlockAt = Now();
            LastBlockAt = Now();
        }
    }
}

// Runs a command of the document and pumps until the job has ended; seconds, -1 on failure.
double RunJob(MainFrame* frame, TulkDoc* doc, UINT id, std::vector<double>* blockMs, double* firstPage)
{
    auto t0 = Clock::now();
    frame->SendMessage(WM_COMMAND, id, 0);
    // The page shown before the read goes when the central's template is loaded; the first
    // page shown after that is the first one decoded.
    bool cleared = false, shown = false;
    auto look = [&] {
        cleared = cleared || doc->GetCurrentPage() < 0;
        if (firstPage && cleared && !shown && doc->GetCurrentPage() >= 0) {
            shown = true;
            *firstPage = Seconds(t0);
        }
    };
    while (doc->GetState() != 0 || doc->GetProgressDialog()) {
        Pump(blockMs, look);
        look();
        ::Sleep(1);
        if (Seconds(t0) > 1200) return -1;
    }
    return Seconds(t0);
}

void Report(const char* line, const char* what, int blocks, double seconds, double bound)
{
    double rate = blocks / seconds;
    std::printf("%-6s %-5s %5d blocks %8.2f s %7.2f blocks/s   bound %6.2f   %5.1f %%\n", line, what, blocks, seconds,
                rate, bound, 100.0 * rate / bound);
}

bool Run(SimCentral& sim, MainFrame* frame, TulkDoc* doc, bool serial, int pages)
{
    const char* name = serial ? "serial" : "tcp";
    sim.Command("RESET");
    sim.Command(CString("SET name ") + System);
    if (serial) {
        CString baud;
        baud.Format("SET baud %d", Baud);
        sim.Command(baud);
    } else if (!theComm.ConnectTcp("127.0.0.1", sim.TcpPortText(), "123456")) {
        return false;
    }
    sim.Command("CLEAR");
    double seconds = RunJob(frame, doc, 32778, nullptr, nullptr);
    int written = sim.GetInt("writes");
    if (seconds < 0 || written < pages * RowsPerPage) {
        std::printf("%s: the write failed (%d blocks)\n", name, written);
        return false;
    }
    Report(name, "write", written, seconds, BoundPerSecond(serial));
    std::vector<double> blockMs;
    double firstPage = 0;
    seconds = RunJob(frame, doc, 32777, &blockMs, &firstPage);
    int read = int(blockMs.size()) - 1;  // the end block
    if (seconds < 0 || read < written) {
        std::printf("%s: the read failed (%d blocks)\n", name, read);
        return false;
    }
    Report(name, "read", read, seconds, BoundPerSecond(serial));
    // Without the command's own start and end (name, template, result): the blocks alone.
    Report(name, "flow", read - 1, LastBlockAt - FirstBlockAt, BoundPerSecond(serial));
    std::sort(blockMs.begin(), blockMs.end());
    double total = 0;
    for (double ms : blockMs) total += ms;
    std::printf("%-6s interface per block: mean %.3f ms, median %.3f ms, largest %.3f ms; first page shown after "
                "%.2f s of %.2f s\n",
                name, total / blockMs.size(), blockMs[blockMs.size() / 2], blockMs.back(), firstPage, seconds);
    doc->Disconnect();
    return true;
}
}

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::atoi(argv[1]) : 200;
    if (argc > 2) Baud = std::atoi(argv[2]);
    int boxes = 0;
    SetMessageBoxHandler([&boxes](const MessageBoxCall& call) {
        ++boxes;
        // The write's question Yes; the save questions No; the results OK.
        if (call.id == 0) return IDYES;
        if (call.id == 84 || call.id == 33) return IDNO;
        if (call.id != 80 && call.id != 81 && call.id != 82 && call.id != 92 && call.id != 3314)
            std::printf("(message %u: %s)\n", call.id, call.text.c_str());
        return IDOK;
    });
    TempDir dir;
    OverrideProgramDir(dir.Path());
    for (const char* sub : {"FILES", "FORMS", "INDEX", "LOG", "PICTURES", "HELP", "Convert"})
        ::CreateDirectoryA(dir / sub, nullptr);
    TemplateWriter w(System, "Stor mall");
    w.SystemBlockAddress(0x00).FileIdAddress(0x10);
    for (int p = 0; p < pages; ++p) WritePage(w, p);
    w.EndBody().Events({});
    std::string bytes = w.Bytes();
    TempDir::WriteFile(dir / "FORMS\\BENCH.FRM", bytes.data(), bytes.size());
    BuildFormIndex();

    SimCentral sim;
    SimCentral::Options options;
    options.comPort = "COM8";
    if (!sim.Start(options)) {
        std::printf("simulated central: %s\n", sim.Error().c_str());
        return 1;
    }
    Profile::WriteString("", Names::LocalPort, "COM8");
    Profile::WriteString("", Names::ComputerID, "B");
    SystemPassword = "system";
    MainFrame::SetLoginStep(nullptr);
    MainFrame* frame = nullptr;
    CWinApp app("KalvroTransferBench");
    app.AddDocTemplate(new CSingleDocTemplate(
        128, [] { return new TulkDoc; }, [&frame] { return frame = new MainFrame; }));
    app.OnFileNew();
    TulkDoc* doc = frame ? frame->GetDocument() : nullptr;
    if (!doc || !doc->LoadForm(System, TRUE, "", FALSE)) {
        std::printf("no document\n");
        return 1;
    }
    doc->AssignNewFileName();
    std::printf("%d pages of %d blocks; the bound is 1 / max(pause after a write %lu ms, packet + ACK on the wire)\n",
                pages, RowsPerPage, theLinkTiming.afterWriteMs);
    bool ok = Run(sim, frame, doc, false, pages) && Run(sim, frame, doc, true, pages);
    doc->SetModifiedFlag(FALSE);
    sim.Stop();
    return ok ? 0 : 1;
}
