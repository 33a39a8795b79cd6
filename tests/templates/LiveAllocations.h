// The number of blocks this test program has taken with operator new and not given back, so a
// test can see that a series of reads leaves nothing behind.
#pragma once

long long LiveAllocations();
