// The benchmarks' one clock, in seconds.
#pragma once
#include <chrono>

using Clock = std::chrono::steady_clock;

// Seconds from an arbitrary start: only differences mean anything.
inline double Now()
{
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Seconds since a time taken with Clock::now().
inline double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}
