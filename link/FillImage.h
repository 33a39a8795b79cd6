// Turns a data map's field texts into the bits of a memory image, as the central holds them.
#pragma once
#include "forms/CDataMap.h"
#include "forms/MemoryImage.h"

// Writes every item that has a place in the central, in the map's order. Items whose text does
// not convert are still skipped over; the result counts them (0: every field written), and the
// first such item is named in firstFailure when asked for.
int FillImage(CDataMap& data, MemoryImage& image, const DataItem** firstFailure = nullptr);
