// The product model setting ("Produkt" in the program's profile section). Only the exact
// text "KD 375" selects that central: 1200 baud, and it sends its name by itself.
#pragma once
#include "framework/CString.h"

namespace Product {
extern const char* const Entry;  // "Produkt"
extern const char* const KD375;  // "KD 375"
extern const char* const Ostavik;
}

// Read again at every call.
BOOL IsProductKD375();
