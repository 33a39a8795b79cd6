// Random event-log records for the log benchmarks: one of the given event codes and a valid date
// (seconds, minutes, hours, day, month, year since 2000); the other bytes random.
#pragma once
#include <random>
#include <windows.h>

template <size_t N>
void RandomLogRecord(std::mt19937& rng, const BYTE (&codes)[N], BYTE* r)
{
    for (int k = 0; k < 16; ++k) r[k] = BYTE(rng());
    r[0] = codes[rng() % N];
    r[1] = BYTE(rng() % 60);
    r[2] = BYTE(rng() % 60);
    r[3] = BYTE(rng() % 24);
    r[4] = BYTE(1 + rng() % 28);
    r[5] = BYTE(1 + rng() % 12);
    r[6] = BYTE(rng() % 25);
}
