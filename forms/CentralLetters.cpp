/*
 * Searches one pair table in either direction, so an entry serves both functions: 0xE5 becomes
 * 0x86, and 0x86 becomes 0xE5 again.
 */
#include "forms/CentralLetters.h"

namespace {
struct LetterPair {
    BYTE ansi;
    BYTE central;
};

const LetterPair kLetters[] = {
    {0xC4, 0x8E}, // Ä
    {0xC5, 0x8F}, // Å
    {0xD6, 0x99}, // Ö
    {0xE4, 0x84}, // ä
    {0xE5, 0x86}, // å
    {0xF6, 0x94}, // ö
};
}

BYTE LetterToCentral(BYTE c)
{
    for (const LetterPair& p : kLetters)
        if (p.ansi == c) return p.central;
    return c;
}

BYTE LetterFromCentral(BYTE c)
{
    for (const LetterPair& p : kLetters)
        if (p.central == c) return p.ansi;
    return c;
}
