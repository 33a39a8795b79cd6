// The fonts of the event log, on screen and on paper: a 12-point cell, bold for the title line
// and normal for the others, the face left to the font mapper.
#pragma once
#include <windows.h>
#include "framework/CGdiObject.h"
#include "eventlog/LogLayout.h"

struct LogFonts {
    CFont bold;
    CFont normal;
    LogLineHeights heights;  // ascent + descent of each, measured in the device context
    int boldWidths[256] = {};
    int normalWidths[256] = {};

    // FALSE when a font could not be made.
    BOOL Create(HDC dc);
    // The width of a line: the title in the bold font, the others in the normal one.
    int LineWidth(const CString& text, bool title) const;
};
