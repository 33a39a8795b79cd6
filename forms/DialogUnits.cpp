/*
 * Scales dialog-unit rectangles to pixels with base units cached in two globals.
 */
#include "forms/DialogUnits.h"

namespace {
int gBaseX = 0, gBaseY = 0;

int Scale(int v, int base, int shift)
{
    const long long kLimit = 1LL << 30;
    // The product is taken in 64 bits and the shift rounds down: -3 with base 6 and shift 2 gives
    // -18 >> 2 = -5, not -4.
    long long p = ((long long)v * base) >> shift;
    if (p > kLimit) p = kLimit;
    if (p < -kLimit) p = -kLimit;
    return int(p);
}
}

void GetDialogUnitsBase(int* bx, int* by)
{
    if (gBaseX == 0) {
        LONG units = ::GetDialogBaseUnits();
        gBaseX = LOWORD(units);
        gBaseY = HIWORD(units);
    }
    *bx = gBaseX;
    *by = gBaseY;
}

DialogRect DialogUnitsToPixels(const DialogRect& u)
{
    int bx, by;
    GetDialogUnitsBase(&bx, &by);
    return {Scale(u.x, bx, 2), Scale(u.y, by, 3), Scale(u.cx, bx, 2), Scale(u.cy, by, 3)};
}
