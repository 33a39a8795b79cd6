/*
 * Draws the table from a seeded generator and keeps the first one built; gBuilt guards it, so a
 * seed changed in the profile later in the run does not alter the table.
 */
#include "files/ScrambleTable.h"
#include "files/CrtRandom.h"
#include "framework/Profile.h"

const char* const ScrambleSeedEntry = "ScrambleSeed";

namespace {
ScrambleBytes gTable;
bool gBuilt = false;
}

ScrambleBytes MakeScrambleTable(UINT seed)
{
    CrtRandom rnd(seed);
    ScrambleBytes t;
    for (BYTE& b : t) b = BYTE(rnd.Next() & 0xFF);
    return t;
}

UINT GetScrambleSeed()
{
    return Profile::GetInt("", ScrambleSeedEntry, int(kDefaultScrambleSeed));
}

const ScrambleBytes& GetScrambleTable()
{
    if (!gBuilt) {
        gTable = MakeScrambleTable(GetScrambleSeed());
        gBuilt = true;
    }
    return gTable;
}
