// Resistances in ohms that a zone input can be set to; the central stores the index.
#pragma once
#include <windows.h>

const int kOhmTableSize = 256;
extern const UINT OhmTable[kOhmTableSize];

// The index of the entry nearest to a resistance: the first entry at least as large, or the one
// below it when that is strictly nearer (a tie takes the higher). Above the last entry: 255.
int OhmTableIndex(unsigned long long ohms);
