// Template rectangles are in dialog units; the system's dialog base units turn them into
// pixels. The base units are fetched at the first conversion and kept for the run.
#pragma once
#include <windows.h>

struct DialogRect {
    int x, y, cx, cy;
};

// x and width: (v * bx) >> 2; y and height: (v * by) >> 3; arithmetic shifts. Results are
// held to +-2^30 so that adding a position and a size can never overflow.
DialogRect DialogUnitsToPixels(const DialogRect& units);
// The base units the conversion uses (fetched on first use).
void GetDialogUnitsBase(int* bx, int* by);
