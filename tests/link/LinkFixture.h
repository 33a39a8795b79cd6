// Shared set-up of the link tests: one simulated central for the whole program, short
// timing, a clean profile and a fresh link for every test.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "link/Comm.h"
#include "link/LinkTiming.h"
#include "tests/common/SimCentral.h"
#include "tests/common/TestRegistry.h"

enum class Transport { Tcp, Serial };

std::string TransportName(const ::testing::TestParamInfo<Transport>& info);

// Every delay cut down so that retries and time-outs take moments; put back afterwards.
struct FastLinkTiming {
    FastLinkTiming();
    ~FastLinkTiming() { theLinkTiming = saved; }
    LinkTiming saved;
};

class LinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    SimCentral& Sim() { return TheSimCentral(); }
    // A control command that must succeed.
    void Central(const CString& command);
    // Until the central's counter has reached the value: the central acknowledges a packet
    // before it carries the command out, and counts it then.
    void WaitForCount(const char* counter, int value);
    // Opens the link: TCP with the log-on (its box answered), or the pty as the local port.
    bool Open(Transport transport);
    // The answers the central gave to the program's packets of one command, or the answers the
    // program gave to the central's packets of one command, in order ("ACK NAK none ...").
    std::string AnswersReceived(int command);
    std::string AnswersSent(int command);
    // Reads a whole memory read; FALSE when a receive failed.
    bool ReadAll(std::map<int, std::string>& blocks, std::vector<int>* order = nullptr);

    CleanProfile profile_;
    FastLinkTiming timing_;
    Comm link_;
};

class LinkTransportTest : public LinkTest, public ::testing::WithParamInterface<Transport> {};

// Milliseconds since the clock was made.
class Stopwatch {
public:
    Stopwatch() : start_(LinkNow()) {}
    DWORD Ms() const { return LinkNow() - start_; }

private:
    DWORD start_;
};
