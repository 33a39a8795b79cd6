// Writes blocks to the simulated central and reads them back, over TCP and over the serial
// line (paced like 9600 baud, 8 data bits, odd parity, one stop bit), with the protocol's own
// timing. Prints blocks per second next to the bound set by the protocol's fixed delays and
// the bytes on the wire:
//   bench_link_transfer.exe [blocks [baud]]      (defaults 2000 and 9600; baud 0: an unpaced line)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "framework/AfxMessageBox.h"
#include "link/Comm.h"
#include "link/LinkTiming.h"
#include "link/PacketCodes.h"
#include "tests/common/SimCentral.h"

namespace {
int Baud = 9600;
constexpr int BitsPerByte = 11;  // start, 8 data, parity, stop

void Fill(BYTE data[PacketDataSize], int address)
{
    for (int i = 0; i < PacketDataSize; ++i) data[i] = BYTE((address >> 4) * 7 + 13 * i + 1);
}

// One block costs at least the pause after each write; on the serial line also the packet and
// its acknowledgement on the wire, where these take longer.
double BoundPerSecond(bool serial)
{
    double cycleMs = theLinkTiming.afterWriteMs;
    if (serial && Baud > 0) {
        double wireMs = (PacketSize + 1) * BitsPerByte * 1000.0 / Baud;
        if (wireMs > cycleMs) cycleMs = wireMs;
    }
    return 1000.0 / cycleMs;
}

// `waited`: blocks that were not in when first looked for and so waited for the next poll.
void Report(const char* line, const char* what, int blocks, DWORD ms, double bound, int waited = -1)
{
    double rate = blocks * 1000.0 / ms;
    std::printf("%-6s %-5s %5d blocks %8.2f s %7.2f blocks/s   bound %6.2f   %5.1f %%", line, what, blocks,
                ms / 1000.0, rate, bound, 100.0 * rate / bound);
    if (waited >= 0) std::printf("   (%d waited for a poll)", waited);
    std::printf("\n");
}

bool Run(Comm& link, SimCentral& sim, bool serial, int blocks)
{
    const char* name = serial ? "serial" : "tcp";
    sim.Command("RESET");
    if (serial) {
        CString baud;
        baud.Format("SET baud %d", Baud);
        sim.Command(baud);
        if (!link.OpenPort(sim.ComPort(), FALSE)) return false;
    } else if (!link.ConnectTcp("127.0.0.1", sim.TcpPortText(), "123456")) {
        return false;
    }
    const double bound = BoundPerSecond(serial);

    BYTE data[PacketDataSize];
    DWORD start = LinkNow();
    for (int i = 0; i < blocks; ++i) {
        Fill(data, i * 16);
        if (!link.WriteBlock(data, i * 16)) {
            std::printf("%s: write of block %d failed\n", name, i);
            return false;
        }
    }
    Report(name, "write", blocks, LinkNow() - start, bound);

    start = LinkNow();
    if (!link.SendCommand(PacketCode::Read, "")) return false;
    int count = 0;
    int waited = 0;
    const DWORD pollMs = serial ? theLinkTiming.serialPacketPollMs : theLinkTiming.tcpPacketPollMs;
    for (;;) {
        int address = -1;
        BOOL end = FALSE;
        const DWORD asked = LinkNow();
        const BOOL received = link.ReceiveMemoryBlock(data, address, end);
        if (LinkNow() - asked >= theLinkTiming.afterWriteMs + pollMs / 2) ++waited;
        if (!received) {
            std::printf("%s: read failed after %d blocks\n", name, count);
            return false;
        }
        if (end) break;
        BYTE expected[PacketDataSize];
        Fill(expected, address);
        if (address != count * 16 || std::memcmp(data, expected, sizeof data) != 0) {
            std::printf("%s: block %d came back wrong (address %05X)\n", name, count, address);
            return false;
        }
        ++count;
    }
    Report(name, "read", count, LinkNow() - start, bound, waited);
    link.Close();
    return count == blocks;
}
}

int main(int argc, char** argv)
{
    const int blocks = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (argc > 2) Baud = std::atoi(argv[2]);
    SetMessageBoxHandler([](const MessageBoxCall& call) {
        std::printf("(message: %s)\n", call.text.c_str());
        return IDOK;
    });
    SimCentral sim;
    SimCentral::Options options;
    options.comPort = "COM8";
    if (!sim.Start(options)) {
        std::printf("simulated central: %s\n", sim.Error().c_str());
        return 1;
    }
    std::printf("%d blocks each way; the bound is 1 / max(pause after a write %lu ms, packet + ACK on the wire)\n",
                blocks, theLinkTiming.afterWriteMs);
    Comm link;
    bool ok = Run(link, sim, false, blocks) && Run(link, sim, true, blocks);
    sim.Stop();
    return ok ? 0 : 1;
}
