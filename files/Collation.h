// The sort order of the search result: Windows-1252 bytes weighed so that case does not count,
// TAB, LF and CR weigh as a blank, and Å, Ä, Ö follow Z in the Swedish order.
#pragma once
#include "framework/CStringList.h"

extern unsigned char CollationTable[256];

// Fills CollationTable; done once at start-up, harmless to repeat.
void InitCollation();
// <0, 0 or >0 as a sorts before, equal to or after b, byte by byte through the weights; a text
// sorts before its own continuation.
int CollateCompare(const char* a, const char* b);
// Sorts index lines by their text after the first TAB (the whole line when it has none).
// Lines whose sort texts weigh the same may end in any order among themselves.
void SortByCollation(CStringList& list);
