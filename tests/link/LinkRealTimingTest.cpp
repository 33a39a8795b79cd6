// The protocol's own delays, unshortened (slow: about eleven seconds).
#include "tests/link/LinkFixture.h"
#include "link/PacketCodes.h"

TEST_F(LinkTest, RealTimingOfRetriesAndTimeOuts)
{
    theLinkTiming = LinkTiming();  // the fixture puts its own back afterwards
    ASSERT_TRUE(Open(Transport::Tcp));

    // Seven sends, each followed by 30 ms and, refused, by 500 ms.
    Central("FAULT nak n=7 cmd=0x04");
    const BYTE data[PacketDataSize] = {};
    Stopwatch refused;
    EXPECT_FALSE(link_.WriteBlock(data, 0));
    EXPECT_GE(refused.Ms(), 7 * (30 + 500u));
    EXPECT_LT(refused.Ms(), 7 * (30 + 500u) + 700);

    // A reply that never comes: one wait of 7 s on TCP.
    Central("FAULT notx cmd=0x80");
    CString name;
    Stopwatch silent;
    EXPECT_FALSE(link_.ReadSystemName(name));
    EXPECT_GE(silent.Ms(), 7000u);
    EXPECT_LT(silent.Ms(), 7000u + 600);
}
