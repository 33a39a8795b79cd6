// The page view's timer keeps a link to the simulated central alive, and has the document
// disconnect once the link is found lost.
#include "tests/view/ViewFrame.h"
#include "link/Comm.h"
#include "link/LinkTiming.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PumpUntil.h"
#include "tests/common/SimCentral.h"

class KeepAlive : public ViewFrame {
protected:
    void SetUp() override
    {
        saved_ = theLinkTiming;
        theLinkTiming.factorUnitMs = 300;
        theLinkTiming.ackDeadlineMs = 400;
        theLinkTiming.afterWriteMs = 5;
        theLinkTiming.tcpAckPollMs = 5;
        theLinkTiming.tcpPacketPollMs = 10;
        theLinkTiming.keepAliveIdleMs = 300;
        theLinkTiming.keepAliveAnswerMs = 1000;  // an answer on its way arrives within it
        TulkView::KeepAlivePeriodMs = 50;  // taken by the view's initial update
        ViewFrame::SetUp();
        CommWaitActive = FALSE;
        if (!TheSimCentral().IsRunning()) {
            SimCentral::Options options;
            options.comPort = "";  // TCP only
            ASSERT_TRUE(TheSimCentral().Start(options)) << TheSimCentral().Error().c_str();
        }
        Central("RESET");
        Central("SET ack_timeout_ms 150");
    }
    void TearDown() override
    {
        theComm.Close();
        ViewFrame::TearDown();
        TulkView::KeepAlivePeriodMs = 3000;
        theLinkTiming = saved_;
    }
    void Central(const CString& command) { ASSERT_TRUE(TheSimCentral().Command(command)) << TheSimCentral().Error().c_str(); }
    // Connects over TCP/IP and reads the name, whose reply asks for keep-alive packets.
    void Connect()
    {
        Central("SET keepalive 1");
        MessageBoxScript boxes;
        boxes.Expect(IDS_LINK_TCP_CONNECTED);
        ASSERT_TRUE(theComm.ConnectTcp("127.0.0.1", TheSimCentral().TcpPortText(), "123456"));
        EXPECT_TRUE(boxes.Done());
        CString name;
        ASSERT_TRUE(theComm.ReadSystemName(name));
        ASSERT_EQ(1, theComm.GetKeepAliveMode());
    }
    // Pumps the frame's messages, the view's timer among them, until done() or the time is up.
    template <class Done>
    bool PumpUntil(DWORD ms, Done done)
    {
        return ::PumpUntil(ms, [this] { Pump(); }, done);
    }
    int Pings() { return TheSimCentral().GetInt("keepalive"); }

    LinkTiming saved_;
};

TEST_F(KeepAlive, TheViewsTimerPingsAQuietCentralAndKeepsTheLink)
{
    Connect();
    EXPECT_TRUE(PumpUntil(20000, [&] { return Pings() >= 2; })) << Pings();
    EXPECT_TRUE(theComm.IsOpen());
    EXPECT_EQ(0, doc_->disconnects);
}

TEST_F(KeepAlive, ALostLinkMakesTheDocumentDisconnectOnce)
{
    Connect();
    Central("SET keepalive_answer none");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_BROKEN);
    EXPECT_TRUE(PumpUntil(20000, [&] { return !theComm.IsOpen(); }));
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(1, doc_->disconnects);
    PumpUntil(300, [] { return false; });
    EXPECT_EQ(1, doc_->disconnects) << "a closed link is not lost again";
}

TEST_F(KeepAlive, WithoutALinkTheTimerDoesNothing)
{
    PumpUntil(300, [] { return false; });
    EXPECT_EQ(0, doc_->disconnects);
    EXPECT_EQ(0, Pings());
}
