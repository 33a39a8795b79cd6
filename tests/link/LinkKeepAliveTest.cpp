// Keep-alive: asked for by the central in its name reply, run by the view's timer.
#include "tests/link/LinkFixture.h"
#include "link/PacketCodes.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include <algorithm>

namespace {
// The page view's timer, quicker: one keep-alive step every 50 ms until the link is gone or
// the time is up. Returns the ping states seen after each step.
std::vector<int> Tick(Comm& link, DWORD forMs)
{
    std::vector<int> states;
    Stopwatch clock;
    while (clock.Ms() < forMs) {
        BOOL open = link.KeepAlive();
        if (states.empty() || states.back() != link.GetPingState()) states.push_back(link.GetPingState());
        if (!open) break;
        ::Sleep(50);
    }
    return states;
}

// The view's timer through a quiet spell: steps until the ping has gone out, as one step right
// at the end of the quiet time may come a moment too early for the link.
void StepUntilPinged(Comm& link)
{
    ::Sleep(theLinkTiming.keepAliveIdleMs);
    Stopwatch clock;
    while (link.KeepAlive() && link.GetPingState() == 0 && clock.Ms() < 10000) ::Sleep(10);
}

// The view's timer once the central has answered the ping: steps until the answer is read (or
// found wrong), for half the answer time at most.
void StepUntilAnswered(Comm& link)
{
    Stopwatch clock;
    do {
        ::Sleep(10);
        link.KeepAlive();
    } while (link.GetPingState() == 1 && clock.Ms() < theLinkTiming.keepAliveAnswerMs / 2);
}
}

class LinkKeepAliveTest : public LinkTransportTest {
protected:
    void OpenAsking(int keepAlive)
    {
        CString setting;
        setting.Format("SET keepalive %d", keepAlive);
        Central(setting);
        ASSERT_TRUE(Open(GetParam()));
        CString name;
        ASSERT_TRUE(link_.ReadSystemName(name));
        ASSERT_EQ(link_.GetKeepAliveMode(), keepAlive);
    }
};

TEST_P(LinkKeepAliveTest, AnsweredPingKeepsTheLink)
{
    OpenAsking(1);
    StepUntilPinged(link_);
    EXPECT_TRUE(link_.IsOpen());
    EXPECT_EQ(link_.GetPingState(), 1);
    WaitForCount("keepalive", 1);
    StepUntilAnswered(link_);
    EXPECT_TRUE(link_.IsOpen());
    EXPECT_EQ(link_.GetPingState(), 0);
    // Ping and answer take turns; a second ping is never needed. Long enough for a ping and an
    // answer that takes all of its time.
    const LinkTiming& t = theLinkTiming;
    std::vector<int> states = Tick(link_, 2 * t.keepAliveIdleMs + t.keepAliveAnswerMs);
    EXPECT_GE(states.size(), 3u);
    EXPECT_EQ(std::count(states.begin(), states.end(), 2), 0);
    EXPECT_TRUE(link_.IsOpen());
}

TEST_P(LinkKeepAliveTest, SilentCentralIsGivenUpAfterTwoPings)
{
    // From before the link's last traffic, which its quiet time counts from.
    Stopwatch clock;
    OpenAsking(1);
    Central("SET keepalive_answer none");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_BROKEN);
    EXPECT_EQ(Tick(link_, 20000), (std::vector<int>{0, 1, 2, 0}));
    const LinkTiming& t = theLinkTiming;
    EXPECT_GE(clock.Ms(), t.keepAliveIdleMs + 2 * t.keepAliveAnswerMs);
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(Sim().GetInt("keepalive"), 2);
}

TEST_P(LinkKeepAliveTest, WrongAnswerFailsAtOnce)
{
    OpenAsking(1);
    Central("SET keepalive_answer junk");
    StepUntilPinged(link_);
    EXPECT_TRUE(link_.IsOpen());
    WaitForCount("keepalive", 1);
    StepUntilAnswered(link_);  // the wrong byte: the second ping goes out then, not after the answer time
    EXPECT_TRUE(link_.IsOpen());
    EXPECT_EQ(link_.GetPingState(), 2);
}

TEST_P(LinkKeepAliveTest, NothingWhenNotAskedOrWhileATransferShowsProgress)
{
    OpenAsking(0);
    EXPECT_EQ(Tick(link_, theLinkTiming.keepAliveIdleMs + 300), (std::vector<int>{0}));
    link_.Close();

    OpenAsking(1);
    CommWaitActive = TRUE;
    EXPECT_EQ(Tick(link_, theLinkTiming.keepAliveIdleMs + 300), (std::vector<int>{0}));
    CommWaitActive = FALSE;
    Central("QUIET 50");
    EXPECT_EQ(Sim().GetInt("keepalive"), 0);
}

TEST_P(LinkKeepAliveTest, TransferWaitsForTheOutstandingAnswer)
{
    OpenAsking(1);
    Central("FAULT late ms=200 cmd=0x44");
    StepUntilPinged(link_);
    ASSERT_EQ(link_.GetPingState(), 1);
    EXPECT_TRUE(link_.WaitKeepAliveAck());
    EXPECT_EQ(link_.GetPingState(), 0);
    EXPECT_TRUE(link_.WaitKeepAliveAck());  // nothing outstanding: at once

    Central("SET keepalive_answer none");
    StepUntilPinged(link_);
    ASSERT_EQ(link_.GetPingState(), 1);
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_BROKEN);
    EXPECT_FALSE(link_.WaitKeepAliveAck());
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_TRUE(boxes.Done());
}

TEST_P(LinkKeepAliveTest, WishIsTakenEvenFromADamagedNameReply)
{
    Central("SET keepalive 1");
    Central("FAULT badsum n=7 cmd=0x80");
    ASSERT_TRUE(Open(GetParam()));
    CString name;
    EXPECT_FALSE(link_.ReadSystemName(name));
    EXPECT_EQ(link_.GetKeepAliveMode(), 1);
    link_.Close();
    EXPECT_EQ(link_.GetKeepAliveMode(), 0);  // closing forgets it
}

INSTANTIATE_TEST_SUITE_P(Link, LinkKeepAliveTest, ::testing::Values(Transport::Tcp, Transport::Serial), TransportName);
