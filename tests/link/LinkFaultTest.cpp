// Faults injected by the simulated central: how often the link tries and how it ends.
#include "tests/link/LinkFixture.h"
#include "link/PacketCodes.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"

namespace {
enum class Op { WriteBlock, ReadName };

struct FaultCase {
    const char* name;
    const char* fault;
    Op op;
    bool tcpResult;
    bool serialResult;
    // Answers to the faulted packet in order, one per transmission ("" when not checked).
    const char* tcpAnswers;
    const char* serialAnswers;
};

const FaultCase kCases[] = {
    // The program's packet (write block, 0x04) as the central receives it.
    {"NakTwice", "nak n=2 cmd=0x04", Op::WriteBlock, true, true, "NAK NAK ACK", "NAK NAK ACK"},
    {"NakAlways", "nak n=7 cmd=0x04", Op::WriteBlock, false, false, "NAK NAK NAK NAK NAK NAK NAK",
     "NAK NAK NAK NAK NAK NAK NAK"},
    {"NoAnswerOnce", "noanswer cmd=0x04", Op::WriteBlock, true, true, "none ACK", "none ACK"},
    {"LateWithinDeadline", "late ms=150 cmd=0x04", Op::WriteBlock, true, true, "ACK", "ACK"},
    // The late ACK answers the second send; the central then acknowledges that one too.
    {"LatePastDeadline", "late ms=600 cmd=0x04", Op::WriteBlock, true, true, "ACK ACK", "ACK ACK"},
    {"JunkBeforeAck", "junk cmd=0x04", Op::WriteBlock, true, true, "ACK", "ACK"},
    // A lost byte leaves the central a half packet, which it drops: only the repeat arrives.
    {"ByteLostOnTheWayIn", "droprx cmd=0x04", Op::WriteBlock, true, true, "ACK", "ACK"},
    {"ByteAddedOnTheWayIn", "insertrx cmd=0x04", Op::WriteBlock, true, true, "NAK ACK", "NAK ACK"},
    // The central's packet (system name, 0x80) as the program receives it.
    {"BadChecksumTwice", "badsum n=2 cmd=0x80", Op::ReadName, true, true, "NAK NAK ACK", "NAK NAK ACK"},
    {"BadChecksumAlways", "badsum n=7 cmd=0x80", Op::ReadName, false, false, "NAK NAK NAK NAK NAK NAK NAK",
     "NAK NAK NAK NAK NAK NAK NAK"},
    {"RepeatedPacket", "repeat cmd=0x80", Op::ReadName, true, true, "ACK", "ACK"},
    // A damaged packet still becomes the last one received: the same damaged bytes again
    // count as a repeat and get no answer.
    {"SameDamageTwice", "badsame n=2 cmd=0x80", Op::ReadName, true, true, "NAK none ACK", "NAK none ACK"},
    // On the serial line the purge after a damaged packet brings the two sides back in step;
    // on TCP the packets stay shifted by the byte and every one fails its checksum.
    {"ByteLostOnTheWayOut", "drop pos=5 cmd=0x80", Op::ReadName, false, true, "", "none NAK ACK"},
    {"ByteAddedOnTheWayOut", "insert cmd=0x80", Op::ReadName, false, true, "", "NAK ACK"},
    // A serial receive waits again after a time-out; on TCP the first time-out ends it (a wait of
    // 300 ms, well before the reply).
    {"ReplyPastTimeout", "delay ms=1000 cmd=0x80", Op::ReadName, false, true, "", "ACK"},
    {"NoReply", "notx cmd=0x80", Op::ReadName, false, false, "not-sent", "not-sent"},
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

using FaultParam = std::tuple<FaultCase, Transport>;

class LinkFaultTest : public LinkTest, public ::testing::WithParamInterface<FaultParam> {};

std::string FaultName(const ::testing::TestParamInfo<FaultParam>& info)
{
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Transport::Tcp ? "_Tcp" : "_Serial");
}
}

TEST_P(LinkFaultTest, RetriesAndEndsAsTheProtocolSays)
{
    const FaultCase& c = std::get<0>(GetParam());
    const Transport transport = std::get<1>(GetParam());
    ASSERT_TRUE(Open(transport));
    Central(CString("FAULT ") + c.fault);

    BOOL result;
    std::string answers;
    if (c.op == Op::WriteBlock) {
        const BYTE data[PacketDataSize] = {0x06, 0x15, 0x2B, 0x2B, 0x2B, 0, 0xFF};
        result = link_.WriteBlock(data, 0x1230);
        answers = AnswersReceived(PacketCode::Write);
        if (result) {
            EXPECT_EQ(Sim().Lines("MEM GET 0x1230")[0], "06152B2B2B00FF000000000000000000");
        }
    } else {
        CString name;
        result = link_.ReadSystemName(name);
        answers = AnswersSent(PacketCode::Name1);
        if (result) {
            EXPECT_EQ(name, "SIMCENTRAL  V1.0");
        }
    }
    const bool tcp = transport == Transport::Tcp;
    EXPECT_EQ(result != FALSE, tcp ? c.tcpResult : c.serialResult);
    const char* expected = tcp ? c.tcpAnswers : c.serialAnswers;
    if (*expected) {
        EXPECT_EQ(answers, expected);
    }
    EXPECT_TRUE(link_.IsOpen());  // none of these faults breaks the connection
    EXPECT_FALSE(link_.IsAborted());
}

INSTANTIATE_TEST_SUITE_P(Link, LinkFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Transport::Tcp, Transport::Serial)),
                         FaultName);

TEST_F(LinkTest, MissingReplyCostsSevenWaitsOnSerialButOneOnTcp)
{
    Central("FAULT notx n=100 cmd=0x80");
    const DWORD wait = theLinkTiming.factorUnitMs;  // factor 1
    CString name;

    ASSERT_TRUE(Open(Transport::Tcp));
    Stopwatch tcp;
    EXPECT_FALSE(link_.ReadSystemName(name));
    EXPECT_GE(tcp.Ms(), wait);
    EXPECT_LT(tcp.Ms(), 2 * wait + 200);
    link_.Close();

    ASSERT_TRUE(Open(Transport::Serial));
    Stopwatch serial;
    EXPECT_FALSE(link_.ReadSystemName(name));
    EXPECT_GE(serial.Ms(), 7 * wait);
    EXPECT_LT(serial.Ms(), 7 * (wait + 2 * theLinkTiming.serialPacketPollMs) + 500);
}

// A peer that closes or resets the connection ends the operation at once, with the message,
// instead of running through the time-outs of every attempt.
TEST_F(LinkTest, ClosedOrResetConnectionFailsAtOnce)
{
    const char* faults[] = {"closerx cmd=0x04", "resetrx cmd=0x04"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        Central("RESET");
        ASSERT_TRUE(Open(Transport::Tcp));
        Central(CString("FAULT ") + fault);
        // The box runs a message loop: a keep-alive tick during it must find the link closed.
        std::vector<std::pair<UINT, BOOL>> shown;  // string id, link still open
        SetMessageBoxHandler([&](const MessageBoxCall& call) {
            shown.push_back({call.id, link_.IsOpen()});
            EXPECT_EQ(call.type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
            return IDOK;
        });
        const BYTE data[PacketDataSize] = {};
        Stopwatch clock;
        EXPECT_FALSE(link_.WriteBlock(data, 0));
        InstallFailingMessageBoxHandler();
        EXPECT_LT(clock.Ms(), theLinkTiming.ackDeadlineMs);
        EXPECT_EQ(shown, (std::vector<std::pair<UINT, BOOL>>{{IDS_LINK_BROKEN, FALSE}}));
        EXPECT_FALSE(link_.IsOpen());
    }
}

TEST_F(LinkTest, ConnectionClosedMidReadEndsTheReadWithOneMessage)
{
    Central("MEM FILL 0 10 3");
    Central("FAULT close cmd=0x02 skip=3");
    ASSERT_TRUE(Open(Transport::Tcp));
    ASSERT_TRUE(link_.SendCommand(PacketCode::Read, ""));
    BYTE data[PacketDataSize];
    int address = 0;
    BOOL end = FALSE;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(link_.ReceiveMemoryBlock(data, address, end));
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_BROKEN);
    Stopwatch clock;
    EXPECT_FALSE(link_.ReceiveMemoryBlock(data, address, end));
    EXPECT_LT(clock.Ms(), theLinkTiming.factorUnitMs);
    EXPECT_FALSE(link_.IsOpen());
    // The worker's next steps find the link closed and fail quietly.
    EXPECT_FALSE(link_.ReceiveMemoryBlock(data, address, end));
    EXPECT_FALSE(link_.SendCommand(PacketCode::End, ""));
    EXPECT_EQ(boxes.Calls().size(), 1u);
}
