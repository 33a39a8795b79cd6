// A heading of the page printout: its text and the number of data controls read before it.
#pragma once
#include "framework/CString.h"

struct PrintHeading {
    CString text;
    int position = 0;
};
