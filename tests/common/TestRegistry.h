// Empties the program's registry key (inside the run's scratch key) for one test.
#pragma once
#include "framework/Profile.h"
#include <windows.h>

struct CleanProfile {
    CleanProfile() { Clear(); }
    ~CleanProfile() { Clear(); }
    static void Clear() { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Drelix"); }
};
