// The text a data file stores for an item: a device value in the normal form of its
// conversion, so that every file holds a value the same way.
#pragma once
#include "forms/DataItem.h"
#include "framework/CString.h"

// The last canonical text computed; the data-file writer reads it before the next call.
extern CString CanonicalTextBuffer;

// The item's own text, or its value read back through its conversion (valid until the next call).
const char* CanonicalText(const DataItem& item);
