// The central's character set is code page 437; the program's is Windows-1252. Only the Swedish
// letters differ between the two as far as the central's texts are concerned; every other byte
// passes unchanged in both directions.
#pragma once
#include <windows.h>

// Windows-1252 -> the central's byte.
BYTE LetterToCentral(BYTE c);
// The central's byte -> Windows-1252.
BYTE LetterFromCentral(BYTE c);
