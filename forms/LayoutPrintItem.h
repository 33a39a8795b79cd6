// One item of the page printout, made with new by a control and deleted by the caller.
#pragma once
#include <windows.h>
#include "framework/CString.h"

struct LayoutPrintItem {
    RECT rect = {0, 0, 0, 0};  // page coordinates
    int checked = 0;           // kinds 3 and 4 only
    int kind = 0;              // ControlKind
    CString text;
};
