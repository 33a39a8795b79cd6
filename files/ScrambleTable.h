// The 128-byte table every data file is scrambled with: byte i of a file is XORed with entry
// i mod 128. Entry k is the low byte of the (k+1)-th value of the C runtime's generator after
// one fixed seed, the same in every installation that exchanges data files.
#pragma once
#include <windows.h>
#include <array>

const int kScrambleTableSize = 128;
using ScrambleBytes = std::array<BYTE, kScrambleTableSize>;

// The seed installations use unless the setting says otherwise.
const UINT kDefaultScrambleSeed = 0x4B616C76u;
// Profile value (section with the empty name) that holds the seed.
extern const char* const ScrambleSeedEntry;

ScrambleBytes MakeScrambleTable(UINT seed);
// The seed from the profile, or the default when the value is absent.
UINT GetScrambleSeed();
// The process-wide table, built from the profile's seed on first use and kept for the run.
const ScrambleBytes& GetScrambleTable();
