// Answers that come after the program stopped waiting for them: an acknowledgement that arrives
// late, after the packet was sent again, belongs to that packet and never to the next one.
#include "tests/link/LinkFixture.h"
#include "framework/Profile.h"
#include "link/PacketCodes.h"
#include "link/ProductSetting.h"

namespace {
class LinkLateAnswerTest : public LinkTest, public ::testing::WithParamInterface<Transport> {
protected:
    // Block `fill`: 16 bytes of that value.
    static void Block(BYTE (&data)[PacketDataSize], BYTE fill)
    {
        for (BYTE& b : data) b = fill;
    }
    std::string Stored(int address)
    {
        CString query;
        query.Format("MEM GET 0x%X", address);
        std::vector<CString> lines = Sim().Lines(query);
        return lines.empty() ? std::string() : lines[0].str();
    }
    // The first block is acknowledged only after the program's wait has ended, so it goes out
    // twice and both copies are acknowledged; `then` is armed for the blocks after these two.
    void WriteFirstBlockLate(const char* then = nullptr)
    {
        Central("FAULT late ms=600 cmd=0x04");
        if (then) Central(CString("FAULT ") + then + " skip=1");
        BYTE data[PacketDataSize];
        Block(data, 0x11);
        ASSERT_TRUE(link_.WriteBlock(data, 0x100));
    }
};
}

// The central refuses the block after the late one: the program must see the refusal.
TEST_P(LinkLateAnswerTest, ARefusedBlockAfterALateAcknowledgementIsNotReportedWritten)
{
    ASSERT_TRUE(Open(GetParam()));
    WriteFirstBlockLate("nak n=7 cmd=0x04");
    BYTE data[PacketDataSize];
    Block(data, 0x22);
    EXPECT_FALSE(link_.WriteBlock(data, 0x110));
    Block(data, 0x33);
    EXPECT_TRUE(link_.WriteBlock(data, 0x120));
    WaitForCount("writes", 3);
    EXPECT_EQ(AnswersReceived(PacketCode::Write), "ACK ACK NAK NAK NAK NAK NAK NAK NAK ACK");
    EXPECT_EQ(Stored(0x100), "11111111111111111111111111111111");
    EXPECT_NE(Stored(0x110), "22222222222222222222222222222222");
    EXPECT_EQ(Stored(0x120), "33333333333333333333333333333333");
    // Nothing is left over to shift the next exchange.
    CString name;
    EXPECT_TRUE(link_.ReadSystemName(name));
    EXPECT_EQ(name, "SIMCENTRAL  V1.0");
    EXPECT_TRUE(link_.IsOpen());
}

// A packet that arrives with no send before it (a KD 375's name after its reset button) may
// follow the second copy's acknowledgement directly: the acknowledgement is not read as part
// of the packet.
TEST_P(LinkLateAnswerTest, AnOwedAcknowledgementBeforeAPacketIsNotPartOfIt)
{
    ASSERT_TRUE(Open(GetParam()));
    WriteFirstBlockLate();
    WaitForCount("writes", 2);  // the second copy's acknowledgement is on its way
    Profile::WriteString("", Product::Entry, Product::KD375);
    Central("SET name KD 375 V1.2");
    Central("PRESS_RESET");
    CString name;
    EXPECT_TRUE(link_.ReadSystemName(name));
    EXPECT_EQ(name, "KD 375 V1.2     ");
    // (The central sends its name on every line it serves; only the first is answered.)
    EXPECT_EQ(AnswersSent(PacketCode::Name1).substr(0, 3), "ACK");
}

INSTANTIATE_TEST_SUITE_P(Link, LinkLateAnswerTest, ::testing::Values(Transport::Tcp, Transport::Serial),
                         TransportName);
