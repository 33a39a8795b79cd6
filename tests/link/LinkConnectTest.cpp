// Connecting: TCP/IP with the ID-code log-on, and the modem with its script.
#include "tests/link/LinkFixture.h"
#include "forms/FileHelpers.h"
#include "link/PacketCodes.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"

namespace {
// ConnectModem puts this in place of the number mark of the dial line: "ATDT #NR#" reaches the
// modem as "ATDT 0701234567".
const char* const Phone = "0701234567";
}

TEST_F(LinkTest, TcpLogOnSendsTheIdCodeAndIsAccepted)
{
    Central("SET idcode 987654");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_TCP_CONNECTED);
    ASSERT_TRUE(link_.ConnectTcp("127.0.0.1", Sim().TcpPortText(), "987654"));
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(link_.IsOpen());
    EXPECT_FALSE(link_.IsSerial());
    EXPECT_EQ(Sim().Get("idraw"), "987654");
    EXPECT_EQ(AnswersSent(PacketCode::IdAccepted), "ACK");
}

TEST_F(LinkTest, TcpRefusedIdCodeEndsAtOnce)
{
    // The central holds another code than the one sent, so it refuses the log-on.
    Central("SET idcode 111111");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_BAD_ID);
    EXPECT_FALSE(link_.ConnectTcp("127.0.0.1", Sim().TcpPortText(), "123456"));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(link_.IsOpen());
    // The refused log-on counts as one, and the code is not sent a second time.
    EXPECT_EQ(Sim().GetInt("logons"), 1);
}

// The fault swallows seven sends, which is all that one log-on makes before the question. Yes
// starts a new log-on, whose first send is the eighth and gets the ACK; hence seven times "none"
// and one "ACK".
TEST_F(LinkTest, TcpUnansweredLogOnAsksAndTriesAgain)
{
    Central("FAULT noanswer n=7 cmd=0x91");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_TCP_RETRY, IDYES).Expect(IDS_LINK_TCP_CONNECTED);
    EXPECT_TRUE(link_.ConnectTcp("127.0.0.1", Sim().TcpPortText(), "123456"));
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(AnswersReceived(PacketCode::Logon), "none none none none none none none ACK");
    // at() throws when no box was shown, where an index would read past the end.
    EXPECT_EQ(boxes.Calls().at(0).type & MB_TYPEMASK, UINT(MB_YESNO));
}

TEST_F(LinkTest, TcpUnansweredLogOnGivenUpCloses)
{
    // The same seven lost sends as above, but No ends the connecting without an eighth.
    Central("FAULT noanswer n=7 cmd=0x91");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_TCP_RETRY, IDNO);
    EXPECT_FALSE(link_.ConnectTcp("127.0.0.1", Sim().TcpPortText(), "123456"));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(link_.IsOpen());
}

// Whether the port or the address is bad, the user sees the same box with the same text. 70000 cut
// to 16 bits would be 4464, a valid port that might even answer, so it must not wrap.
TEST_F(LinkTest, TcpSetUpFailuresShowTheirEnglishText)
{
    struct Case { const char* address; CString port; } cases[] = {
        {"127.0.0.1", "abc"},             // not a number: port 0
        {"127.0.0.1", "70000"},           // no port: 0 rather than a wrapped number
        {"localhost", Sim().TcpPortText()},  // names are not looked up
        {"", Sim().TcpPortText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + c.port.c_str());
        MessageBoxScript boxes;
        boxes.Expect(IDS_LINK_WSA_CONNECT);
        EXPECT_FALSE(link_.ConnectTcp(c.address, c.port, "123456"));
        EXPECT_TRUE(boxes.Done());
        // Stops the test here if no box came, since the next line reads the first call.
        ASSERT_FALSE(boxes.Calls().empty());
        EXPECT_EQ(boxes.Calls()[0].text, "connect() failed");
        EXPECT_FALSE(link_.IsOpen());
    }
    // None of the cases may have reached the central.
    EXPECT_EQ(Sim().GetInt("logons"), 0);
}

// The ID code travels as packed decimal digits, two to a byte, first digit high.
TEST_F(LinkTest, IdCodeTravelsAsSixDigitsOnly)
{
    // A short code is filled up with zeros at the end ("1234" gives 123400), a long one is cut
    // after six digits.
    struct Case { const char* code; const char* sent; } cases[] = {
        {"123456", "123456"}, {"1234", "123400"}, {"", "000000"}, {"12345678", "123456"},
        {"123456AB", "123456"},  // beyond the sixth character nothing is looked at
        {"090807", "090807"},
    };
    for (const Case& c : cases) {
        // A fresh connection each time, which also drops the central's reply.
        link_.Close();
        ASSERT_TRUE(Open(Transport::Tcp));
        // The count is taken before the send: waiting for one more makes sure that idraw holds
        // this code and not that of the case before.
        const int logons = Sim().GetInt("logons");
        EXPECT_TRUE(link_.SendCommand(PacketCode::Logon, c.code)) << c.code;
        WaitForCount("logons", logons + 1);
        EXPECT_EQ(Sim().Get("idraw"), c.sent) << c.code;
    }
    // A letter would spill into the neighbouring digit: such a code is not sent at all.
    const int before = Sim().GetInt("logons");
    // The colon and the slash are the characters right after '9' and right before '0', so they
    // test both ends of the digit check.
    for (const char* code : {"12A456", "1234:6", " 23456", "12345/"}) {
        EXPECT_FALSE(link_.SendCommand(PacketCode::Logon, code)) << code;
    }
    // A log-on that must not come gives no count to wait for, so QUIET goes before the comparison.
    Central("QUIET 50");
    EXPECT_EQ(Sim().GetInt("logons"), before);
    EXPECT_TRUE(link_.IsOpen());
}

class LinkModemTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        Central("SET serial modem");
    }
    void TearDown() override
    {
        // The script tests point the program directory at a TempDir local to their body, which is
        // gone by now; the next test must not inherit it.
        OverrideProgramDir("");
        LinkTest::TearDown();
    }
};

TEST_F(LinkModemTest, DefaultScriptDialsAndLogsOn)
{
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_MODEM_CONNECTED);
    ASSERT_TRUE(link_.ConnectModem(Sim().ComPort(), Phone, "123456"));
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(link_.IsSerial());
    EXPECT_EQ(Sim().Lines("MODEM"),
              (std::vector<CString>{"ATE0", "ATV0", "ATX0", "AT+MS=2,1,300,2400", "ATDT 0701234567"}));
    EXPECT_EQ(Sim().Get("idcode"), "123456");
    EXPECT_EQ(Sim().Lines("LINE")[0], "baud=9600 parity=none bits=8 stop=1 crtscts=0 ixon=0 ixoff=0");

    // To a modem in a call, "+++" is the usual escape to command mode.
    const BYTE data[PacketDataSize] = {0x2B, 0x2B, 0x2B};  // "+++" inside a packet is data
    EXPECT_TRUE(link_.WriteBlock(data, 0x40));
    WaitForCount("writes", 1);
    EXPECT_EQ(Sim().Lines("MEM GET 0x40")[0], "2B2B2B00000000000000000000000000");

    EXPECT_TRUE(link_.HangUp());
    EXPECT_FALSE(link_.IsOpen());
    WaitForCount("hangups", 1);
    // HangUp closes the link too, and ATH is the last thing the modem gets.
    EXPECT_EQ(Sim().Lines("MODEM").back(), "ATH");
}

// Unlike on TCP, where a refusal ends the connecting, the modem path goes on to ask about another
// try. The call must be hung up even though the user says No.
TEST_F(LinkModemTest, RefusedIdCodeHangsUpBeforeTheQuestion)
{
    Central("SET idcode 999999");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_BAD_ID).Expect(IDS_LINK_MODEM_RETRY, IDNO);
    EXPECT_FALSE(link_.ConnectModem(Sim().ComPort(), Phone, "123456"));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(link_.IsOpen());
    WaitForCount("hangups", 1);
}

// Without a carrier there is no call to end: the dial command stays the last line sent, and no
// hang-up is counted.
TEST_F(LinkModemTest, NoCarrierClosesThePortWithoutHangingUp)
{
    Central("SET dial nocarrier");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_MODEM_RETRY, IDNO);
    EXPECT_FALSE(link_.ConnectModem(Sim().ComPort(), Phone, "123456"));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(link_.IsOpen());
    Central("QUIET 100");
    EXPECT_EQ(Sim().GetInt("dials"), 1);
    EXPECT_EQ(Sim().GetInt("hangups"), 0);
    EXPECT_EQ(Sim().Lines("MODEM").back(), "ATDT 0701234567");
}

TEST_F(LinkModemTest, SilentModemIsGivenUpAfterTheConnectWait)
{
    Central("SET dial none");
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_MODEM_RETRY, IDNO);
    Stopwatch clock;
    EXPECT_FALSE(link_.ConnectModem(Sim().ComPort(), Phone, "123456"));
    // Only the lower bound is checked: giving up sooner would cut off a modem that is still
    // connecting.
    EXPECT_GE(clock.Ms(), FactorConnect * theLinkTiming.factorUnitMs);
    EXPECT_TRUE(boxes.Done());
}

TEST_F(LinkModemTest, AnotherTryDialsAgain)
{
    // Seven NAKs use up the sends of the first log-on, so the second call finds the fault spent
    // and gets through.
    Central("FAULT nak n=7 cmd=0x91");  // the first log-on is never acknowledged
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_MODEM_RETRY, IDYES).Expect(IDS_LINK_MODEM_CONNECTED);
    EXPECT_TRUE(link_.ConnectModem(Sim().ComPort(), Phone, "123456"));
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(Sim().GetInt("dials"), 2);
    // The failed first call is hung up before the second dial; the call that succeeds stays up.
    EXPECT_EQ(Sim().GetInt("hangups"), 1);
}

// Traced through: "ATDT#NR#,,9 #NR#" becomes "ATDT0701234567,,9 #NR#", with the second mark left
// as text and the carriage return dropped from the number. The blanks around ATE0V0 are gone when
// the modem gets it, though LoadModemCommands keeps them in its list.
TEST_F(LinkModemTest, ScriptFileReplacesOnlyTheFirstNumberMark)
{
    TempDir dir;
    const char script[] = "ATZ\r\n  ATE0V0  \r\nATDT#NR#,,9 #NR#\r\n";
    // The length leaves out the terminating zero of the literal.
    ASSERT_TRUE(TempDir::WriteFile(dir / "modem.txt", script, sizeof script - 1));
    OverrideProgramDir(dir.Path());
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_MODEM_CONNECTED);
    // A carriage return in the number would end the dial command early.
    ASSERT_TRUE(link_.ConnectModem(Sim().ComPort(), "0701\r234567", "123456"));
    EXPECT_EQ(Sim().Lines("MODEM"), (std::vector<CString>{"ATZ", "ATE0V0", "ATDT0701234567,,9 #NR#"}));
}

// The same list is passed to each load, so every comparison also shows that a load replaces the
// former lines instead of adding to them.
TEST_F(LinkModemTest, ScriptLinesAreReadAsTheyStand)
{
    TempDir dir;
    OverrideProgramDir(dir.Path());
    CStringList lines;
    const std::vector<CString> defaults = {"ATE0", "ATV0", "ATX0", "AT+MS=2,1,300,2400", "ATDT #NR#"};
    auto listed = [&] {
        std::vector<CString> out;
        for (POSITION pos = lines.GetHeadPosition(); pos;) out.push_back(lines.GetNext(pos));
        return out;
    };
    EXPECT_TRUE(link_.LoadModemCommands(lines));  // no file
    EXPECT_EQ(listed(), defaults);

    // An empty file counts as no file: the default script is used.
    ASSERT_TRUE(TempDir::WriteFile(dir / "modem.txt", "", 0));
    EXPECT_TRUE(link_.LoadModemCommands(lines));
    EXPECT_EQ(listed(), defaults);

    // Covers a blank line, which is kept, a line of 600 characters, which is not cut, a line ended
    // by a line feed alone, and a last line with no end. The number mark stays, as it is filled in
    // only on connecting.
    std::string longLine(600, 'S');
    std::string text = " AT&F \r\n\r\n" + longLine + "\nATDP#NR#";
    ASSERT_TRUE(TempDir::WriteFile(dir / "modem.txt", text.data(), text.size()));
    EXPECT_TRUE(link_.LoadModemCommands(lines));
    EXPECT_EQ(listed(), (std::vector<CString>{" AT&F ", "", CString(longLine), "ATDP#NR#"}));
}
