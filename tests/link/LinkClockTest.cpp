// The link's clock from the performance counter: whole milliseconds, also where the counter times
// 1000 no longer fits in 64 bits (after weeks of uptime at a GHz frequency).
#include <gtest/gtest.h>
#include "link/LinkTiming.h"

namespace {
// The first counter value whose product with 1000 passes 64 bits.
const ULONGLONG kPast64Bits = ~0ULL / 1000 + 1;
}

TEST(LinkClock, GivesTheMillisecondsOfLargeCountersAndFrequencies)
{
    struct Case {
        ULONGLONG frequency;
        ULONGLONG seconds;
        ULONGLONG ms;
    } cases[] = {
        {10000000, 5, 250},               // the usual 10 MHz, just after the start
        {3000000000, 100 * 86400, 500},   // 3 GHz, 100 days up
        {10000000000, 30 * 86400, 999},   // 10 GHz, 30 days up
    };
    for (const Case& c : cases) {
        const ULONGLONG counter = c.frequency * c.seconds + c.frequency / 1000 * c.ms;
        EXPECT_EQ(DWORD(c.seconds * 1000 + c.ms), LinkMsOfCounter(counter, c.frequency))
            << c.frequency << " Hz, " << c.seconds << " s";
    }
}

TEST(LinkClock, GoesOnWhereTheCounterTimes1000Passes64Bits)
{
    for (ULONGLONG frequency : {3000000000ULL, 10000000000ULL}) {
        const DWORD before = LinkMsOfCounter(kPast64Bits - frequency, frequency);
        const DWORD after = LinkMsOfCounter(kPast64Bits + frequency, frequency);
        EXPECT_EQ(2000u, after - before) << frequency << " Hz";
    }
}
