// Whole transfers against the simulated central, over TCP and over the serial line.
#include "tests/link/LinkFixture.h"
#include "link/CommMessages.h"
#include "link/PacketCodes.h"
#include "tests/common/MessageBoxScript.h"
#include "framework/CHandle.h"
#include <algorithm>
#include <cstring>

namespace {
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Blocks whose bytes include the acknowledgement codes and the modem's escape character.
std::string Pattern(int address)
{
    std::string data(PacketDataSize, '\0');
    const BYTE special[] = {0x06, 0x15, 0x2B, 0x00, 0xFF, 0x0D, 0x11, 0x13};
    for (int i = 0; i < PacketDataSize; ++i)
        data[i] = char(i < 8 ? special[(i + address / 16) % 8] : (address >> 4) * 31 + i);
    return data;
}
}

TEST_P(LinkTransportTest, ReadsTheSystemNameAsSixteenCharacters)
{
    Central("SET name OSTAVIK V2.1");
    Central("SET keepalive 1");
    ASSERT_TRUE(Open(GetParam()));
    CString name;
    ASSERT_TRUE(link_.ReadSystemName(name));
    EXPECT_EQ(name, "OSTAVIK V2.1    ");
    EXPECT_EQ(link_.GetKeepAliveMode(), 1);
    EXPECT_EQ(AnswersReceived(PacketCode::NameRequest), "ACK");

    Central("SET keepalive 0");
    Central("SET namecode 0x82");
    ASSERT_TRUE(link_.ReadSystemName(name));  // the same reply again is no repeat
    EXPECT_EQ(link_.GetKeepAliveMode(), 0);
}

TEST_P(LinkTransportTest, WrittenBlocksReadBackByteExactInAddressOrder)
{
    Central("SET erase_ms 100");
    Central("MEM FILL 0x300 4 9");
    ASSERT_TRUE(Open(GetParam()));
    ASSERT_TRUE(link_.Erase(nullptr));
    EXPECT_EQ(Sim().GetInt("erases"), 1);
    EXPECT_EQ(Sim().Lines("MEM COUNT")[0], "0");

    const int addresses[] = {0x1D000, 0x00000, 0x00010, 0x0FFF0, 0x10000, 0xFFFF0, 0x2B060};
    for (int address : addresses) {
        std::string data = Pattern(address);
        ASSERT_TRUE(link_.WriteBlock(reinterpret_cast<const BYTE*>(data.data()), address)) << std::hex << address;
    }
    WaitForCount("writes", int(std::size(addresses)));
    for (int address : addresses) {
        CString query;
        query.Format("MEM GET 0x%X", address);
        EXPECT_EQ(Sim().Lines(query)[0].c_str(), Hex(Pattern(address))) << std::hex << address;
    }

    ASSERT_TRUE(link_.SendCommand(PacketCode::Read, ""));
    std::map<int, std::string> blocks;
    std::vector<int> order;
    ASSERT_TRUE(ReadAll(blocks, &order));
    ASSERT_EQ(blocks.size(), std::size(addresses));
    for (int address : addresses) EXPECT_EQ(Hex(blocks[address]), Hex(Pattern(address))) << std::hex << address;
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(Sim().Get("readcmd"), "0x01");

    ASSERT_TRUE(link_.SendCommand(PacketCode::ReadAlt, ""));
    blocks.clear();
    ASSERT_TRUE(ReadAll(blocks));
    EXPECT_EQ(blocks.size(), std::size(addresses));
    EXPECT_EQ(Sim().Get("readcmd"), "0x30");
}

TEST_P(LinkTransportTest, ClockCarriesTheLocalMinute)
{
    ASSERT_TRUE(Open(GetParam()));
    auto stamp = [] {
        SYSTEMTIME t;
        ::GetLocalTime(&t);
        CString s;
        s.Format("%04u%02u%02u%02u%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
        return s;
    };
    CString before = stamp();
    ASSERT_TRUE(link_.SendClock());
    CString after = stamp();
    CString sent = Sim().GetOnceSet("clock");
    EXPECT_TRUE(sent == before || sent == after) << sent.c_str();
    EXPECT_EQ(Sim().GetOnceSet("clockraw").Right(8), "00000000");
}

TEST_P(LinkTransportTest, LogRecordsFollowTheFileId)
{
    Central("SET fileid 0102030405060708");
    Central("LOG ADD 41000000000000000000000000000001");
    Central("LOG ADD 42000000000000000000000000000002");
    Central("LOG ADD 43000000000000000000000000000003 0x2F0");
    ASSERT_TRUE(Open(GetParam()));
    ASSERT_TRUE(link_.SendCommand(PacketCode::ReadLog, ""));
    BYTE data[PacketDataSize];
    int address = 0;
    BOOL end = TRUE;
    ASSERT_TRUE(link_.ReceiveMemoryBlock(data, address, end));
    ASSERT_FALSE(end);
    const BYTE fileId[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, std::memcmp(data + 8, fileId, 8));

    std::vector<int> numbers;
    std::vector<int> codes;
    for (;;) {
        int number = -1;
        ASSERT_TRUE(link_.ReceiveLogBlock(data, number, end));
        if (end) break;
        numbers.push_back(number);
        codes.push_back(data[0]);
    }
    // The newest first; a record without a number of its own carries 16 x its place.
    EXPECT_EQ(numbers, (std::vector<int>{0x2F0, 0x10, 0x20}));
    EXPECT_EQ(codes, (std::vector<int>{0x43, 0x42, 0x41}));

    // Without a file ID the first answer is the end packet.
    Central("SET fileid ");
    ASSERT_TRUE(link_.SendCommand(PacketCode::ReadLog, ""));
    address = 0x55;
    ASSERT_TRUE(link_.ReceiveMemoryBlock(data, address, end));
    EXPECT_TRUE(end);
    EXPECT_EQ(address, 0x55);  // untouched
}

TEST_P(LinkTransportTest, EndCommandReachesTheCentral)
{
    ASSERT_TRUE(Open(GetParam()));
    ASSERT_TRUE(link_.SendCommand(PacketCode::End, ""));
    WaitForCount("end", 1);  // counted after the acknowledgement
    EXPECT_EQ(Sim().GetInt("end"), 1);
}

TEST_P(LinkTransportTest, AbortMidReadFailsEveryLaterStepAndSendsNoEnd)
{
    Central("MEM FILL 0 8 1");
    Central("FAULT delay cmd=0x02 skip=3 ms=3000");
    ASSERT_TRUE(Open(GetParam()));
    CHandle abortEvent(::CreateEventA(nullptr, FALSE, FALSE, nullptr));
    link_.SetAbortEvent(abortEvent.Get());
    ASSERT_TRUE(link_.SendCommand(PacketCode::Read, ""));
    BYTE data[PacketDataSize];
    int address = 0;
    BOOL end = FALSE;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(link_.ReceiveMemoryBlock(data, address, end));

    ::SetEvent(abortEvent.Get());  // the progress dialog's Avbryt, while the fourth block is awaited
    Stopwatch clock;
    EXPECT_FALSE(link_.ReceiveMemoryBlock(data, address, end));
    EXPECT_LT(clock.Ms(), 1000u);
    EXPECT_TRUE(link_.IsAborted());
    EXPECT_EQ(::WaitForSingleObject(abortEvent.Get(), 0), DWORD(WAIT_TIMEOUT));  // the wait took the signal

    EXPECT_FALSE(link_.ReceiveMemoryBlock(data, address, end));
    EXPECT_FALSE(link_.SendCommand(PacketCode::End, ""));
    EXPECT_TRUE(link_.IsOpen());
    Central("RESET");
    EXPECT_EQ(Sim().GetInt("end"), 0);

    // Opening again clears the flag.
    link_.Close();
    link_.SetAbortEvent(INVALID_HANDLE_VALUE);
    ASSERT_TRUE(Open(GetParam()));
    EXPECT_FALSE(link_.IsAborted());
    EXPECT_TRUE(link_.SendCommand(PacketCode::End, ""));
}

TEST_P(LinkTransportTest, EraseReportsItsWaitToTheProgressWindow)
{
    // With a unit of 60 ms the erase's wait (factor 50) lasts three seconds: the progress reaches
    // its cap at a third of it, a second before the erase ends, and the erase ends a second
    // before the wait does, whichever side is slow. The unit is set once the log-on is done.
    Central("SET erase_ms 2000");
    ASSERT_TRUE(Open(GetParam()));
    theLinkTiming.factorUnitMs = 60;
    HWND window = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(link_.Erase(window));
    std::vector<int> percents;
    MSG msg;
    while (::PeekMessageA(&msg, window, WM_COMM_PROGRESS, WM_COMM_PROGRESS, PM_REMOVE))
        percents.push_back(int(msg.wParam));
    ::DestroyWindow(window);
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 50);  // 150 % of the share of the time-out, held at 50

    // Progress goes only to the erase's window.
    ASSERT_TRUE(link_.SendCommand(PacketCode::Read, ""));
    std::map<int, std::string> blocks;
    EXPECT_TRUE(ReadAll(blocks));
}

TEST_P(LinkTransportTest, ReceiveOnAClosedLinkFailsAtOnce)
{
    ASSERT_TRUE(Open(GetParam()));
    link_.Close();
    Stopwatch clock;
    BYTE data[PacketDataSize];
    int address = 0;
    BOOL end = FALSE;
    EXPECT_FALSE(link_.ReceiveMemoryBlock(data, address, end));
    EXPECT_FALSE(link_.WriteBlock(data, 0));
    EXPECT_LT(clock.Ms(), theLinkTiming.ackDeadlineMs);  // not even one wait for an answer
}

INSTANTIATE_TEST_SUITE_P(Link, LinkTransportTest, ::testing::Values(Transport::Tcp, Transport::Serial), TransportName);
