/*
 * Prepares the link tests and gives them helpers for driving the simulated central. The central is
 * started once and reused, so SetUp resets it before a test and TearDown closes the link
 * afterwards. Central sends text commands, while Answers condenses reply lines into one string to
 * compare. Timing is a global that the fixture's timing member overwrites and later restores.
 */
#include "tests/link/LinkFixture.h"
#include "link/PacketCodes.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"

std::string TransportName(const ::testing::TestParamInfo<Transport>& info)
{
    return info.param == Transport::Tcp ? "Tcp" : "Serial";
}

FastLinkTiming::FastLinkTiming() : saved(theLinkTiming)
{
    LinkTiming& t = theLinkTiming;
    t.factorUnitMs = 300;
    // The late-answer tests hold an acknowledgement back for 600 ms; this wait must end sooner, or
    // the packet is not sent twice.
    t.ackDeadlineMs = 400;
    t.afterWriteMs = 5;
    t.beforeRepeatMs = 50;
    t.serialAckPollMs = 5;
    t.tcpAckPollMs = 5;
    t.serialPacketPollMs = 20;
    t.tcpPacketPollMs = 10;
    t.tcpFlushPauseMs = 50;
    t.modemCharMs = 2;
    t.modemLineMs = 20;
    t.modemDialPauseMs = 1000;  // the modem has answered the lines before it, however slowly
    t.modemEscapePauseMs = 1000;  // the modem wants a pause after "+++"
    t.keepAliveIdleMs = 300;
    t.keepAliveAnswerMs = 1000;  // an answer that is on its way arrives within it, however slowly
    t.keepAliveWaitPollMs = 50;
}

void LinkTest::SetUpTestSuite()
{
    if (!TheSimCentral().IsRunning()) {
        SimCentral::Options options;
        ASSERT_TRUE(TheSimCentral().Start(options)) << TheSimCentral().Error().c_str();
    }
}

void LinkTest::SetUp()
{
    ASSERT_TRUE(Sim().IsRunning()) << Sim().Error().c_str();
    Central("RESET");
    // The central answers the program's delays in kind: it sends again soon and forgets a
    // half packet soon.
    Central("SET ack_timeout_ms 150");
    Central("SET rx_gap_ms 100");
    CommWaitActive = FALSE;
}

void LinkTest::TearDown()
{
    // An assertion can leave a test before it takes its event back, so the link drops the handle
    // here before closing.
    link_.SetAbortEvent(INVALID_HANDLE_VALUE);
    link_.Close();
}

void LinkTest::Central(const CString& command)
{
    // A failed assertion returns from this helper only; the calling test is marked failed but runs
    // on.
    ASSERT_TRUE(Sim().Command(command)) << Sim().Error().c_str();
}

void LinkTest::WaitForCount(const char* counter, int value)
{
    CString command;
    command.Format("WAIT %s %d 10000", counter, value);
    Central(command);
}

bool LinkTest::Open(Transport transport)
{
    if (transport == Transport::Serial) return link_.OpenPort(Sim().ComPort(), FALSE) != FALSE;
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_TCP_CONNECTED);
    bool ok = link_.ConnectTcp("127.0.0.1", Sim().TcpPortText(), "123456") != FALSE;
    EXPECT_TRUE(boxes.Done());
    return ok;
}

namespace {
std::string Answers(const std::vector<CString>& lines)
{
    std::string out;
    for (const CString& line : lines) {
        int at = line.Find("answer=");
        if (at < 0) continue;
        // Skips the seven characters of "answer=", so "answer=NAK n=2" would give "NAK".
        CString rest = line.Mid(at + 7);
        int end = rest.Find(' ');
        if (!out.empty()) out += ' ';
        out += (end < 0 ? rest : rest.Left(end)).c_str();
    }
    return out;
}
}

std::string LinkTest::AnswersReceived(int command)
{
    Central("QUIET 60");
    CString line;
    line.Format("RECEIVED 0x%02X", command);
    return Answers(Sim().Lines(line));
}

std::string LinkTest::AnswersSent(int command)
{
    Central("QUIET 60");
    CString line;
    line.Format("SENT 0x%02X", command);
    return Answers(Sim().Lines(line));
}

// Blocks are added to what the map already holds, so a caller reusing it clears it first. An
// address received twice keeps its later data but appears twice in the order.
bool LinkTest::ReadAll(std::map<int, std::string>& blocks, std::vector<int>* order)
{
    for (;;) {
        BYTE data[PacketDataSize];
        int address = -1;
        BOOL end = FALSE;
        if (!link_.ReceiveMemoryBlock(data, address, end)) return false;
        if (end) return true;
        blocks[address] = std::string(reinterpret_cast<char*>(data), PacketDataSize);
        if (order) order->push_back(address);
    }
}
