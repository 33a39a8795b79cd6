// The serial port: its settings by product and use, a port that cannot be set up, the port
// test, the KD 375's own name.
#include "tests/link/LinkFixture.h"
#include "framework/Profile.h"
#include "link/PacketCodes.h"
#include "link/ProductSetting.h"
#include "tests/common/TempDir.h"
#include <fstream>
#include <thread>

TEST_F(LinkTest, PortSettingsFollowTheProductAndTheUse)
{
    struct Case { const char* product; BOOL modem; const char* line; } cases[] = {
        {"", FALSE, "baud=9600 parity=odd"},
        {"", TRUE, "baud=9600 parity=none"},
        {"Ostavik", FALSE, "baud=9600 parity=odd"},
        {"KD 375", FALSE, "baud=1200 parity=odd"},
        {"KD 375", TRUE, "baud=1200 parity=odd"},
        {"kd 375", TRUE, "baud=9600 parity=none"},  // only the exact text counts
        {"KD 375 ", FALSE, "baud=9600 parity=odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.product + "' modem " + std::to_string(c.modem));
        Profile::WriteString("", Product::Entry, c.product);
        ASSERT_TRUE(link_.OpenPort(Sim().ComPort(), c.modem));
        EXPECT_EQ(Sim().Lines("LINE")[0], CString(c.line) + " bits=8 stop=1 crtscts=0 ixon=0 ixoff=0");
        EXPECT_TRUE(link_.Close());
    }
}

// Flow control left on the port by another program could hold a write for ever: an XOFF
// from the line would stop all output.
TEST_F(LinkTest, FlowControlLeftOnThePortIsSwitchedOff)
{
    Central("LINE SET crtscts ixon ixoff");
    ASSERT_TRUE(link_.OpenPort(Sim().ComPort(), FALSE));
    EXPECT_EQ(Sim().Lines("LINE")[0], "baud=9600 parity=odd bits=8 stop=1 crtscts=0 ixon=0 ixoff=0");
    Central("SEND 13");  // XOFF
    const BYTE data[PacketDataSize] = {0x11, 0x13};
    EXPECT_TRUE(link_.WriteBlock(data, 0x80));
    WaitForCount("writes", 1);
    EXPECT_EQ(Sim().Lines("MEM GET 0x80")[0], "11130000000000000000000000000000");
}

TEST_F(LinkTest, PortTestFindsOnlyAFreePort)
{
    EXPECT_TRUE(PortExists(Sim().ComPort()));
    EXPECT_FALSE(PortExists("COM9"));
    // (Wine lets a second handle open a port that is held without sharing, so a port held by
    // the link itself cannot be told apart here.)
    ASSERT_TRUE(link_.OpenPort(Sim().ComPort(), FALSE));
    link_.Close();
    EXPECT_TRUE(PortExists(Sim().ComPort()));
}

TEST_F(LinkTest, PortThatCannotBeOpenedLeavesTheLinkAlone)
{
    ASSERT_TRUE(Open(Transport::Tcp));
    EXPECT_FALSE(link_.OpenPort("COM9", FALSE));
    EXPECT_TRUE(link_.IsOpen());
    EXPECT_FALSE(link_.IsSerial());
    EXPECT_TRUE(link_.SendCommand(PacketCode::End, ""));
}

TEST_F(LinkTest, APortThatCannotBeSetUpIsClosedAgain)
{
    // An ordinary file opens like a device but takes no port settings.
    TempDir dir;
    CString notAPort = dir / "notaport";
    std::ofstream(std::string(notAPort.c_str())) << "x";
    EXPECT_FALSE(link_.OpenPort(notAPort, FALSE));
    EXPECT_FALSE(link_.IsOpen());
    // The handle went with the failure: the file can be opened without sharing again.
    HANDLE h = ::CreateFileA(notAPort, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, h);
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
}

TEST_F(LinkTest, OpeningThePortReplacesAnOpenLink)
{
    ASSERT_TRUE(Open(Transport::Tcp));
    ASSERT_TRUE(link_.OpenPort(Sim().ComPort(), FALSE));
    EXPECT_TRUE(link_.IsSerial());
    WaitForCount("closed", 1);  // the central saw the TCP connection go
    EXPECT_TRUE(link_.SendCommand(PacketCode::End, ""));
}

TEST_F(LinkTest, Kd375SendsItsNameAfterTheResetButtonUnasked)
{
    Profile::WriteString("", Product::Entry, Product::KD375);
    Central("SET name KD 375 V1.2");
    ASSERT_TRUE(link_.OpenPort(Sim().ComPort(), FALSE));
    std::thread button([this] {
        ::Sleep(400);
        Sim().Command("PRESS_RESET");
    });
    CString name;
    EXPECT_TRUE(link_.ReadSystemName(name));
    button.join();
    EXPECT_EQ(name, "KD 375 V1.2     ");
    EXPECT_EQ(AnswersReceived(PacketCode::NameRequest), "");
    EXPECT_EQ(AnswersSent(PacketCode::Name1), "ACK");
}
