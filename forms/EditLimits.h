// The limits of an edit box as the template gives them; a flag says which are present.
#pragma once
#include <windows.h>

struct EditLimits {
    enum Present : BYTE { kMaxChars = 1, kMinChars = 2, kMaxValue = 4, kMinValue = 8 };
    BYTE flags = 0;
    int maxChars = 0;
    int minChars = 0;
    int maxValue = 0;
    int minValue = 0;
};
