/*
 * Makes the bold and the normal font for one device context and measures their line heights and
 * character widths there, so that LineWidth can later add up widths without a device context; the
 * results hold for that device's resolution.
 */
#include "eventlog/LogFonts.h"

namespace {
BOOL MakeFont(HDC dc, int weight, CFont& font, int& height, int* widths)
{
    LOGFONTA lf = {};
    // A positive height asks for the whole cell, not just the characters: at 96 dots per inch, 96
    // * 12 / 72 = 16.
    lf.lfHeight = ::GetDeviceCaps(dc, LOGPIXELSY) * 12 / 72;
    lf.lfWeight = weight;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    if (!font.CreateFontIndirect(&lf)) return FALSE;
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    height = tm.tmAscent + tm.tmDescent;
    if (!::GetCharWidth32A(dc, 0, 255, widths))
        for (int i = 0; i < 256; ++i) widths[i] = tm.tmAveCharWidth;
    ::SelectObject(dc, old);
    return TRUE;
}
}

BOOL LogFonts::Create(HDC dc)
{
    return MakeFont(dc, FW_BOLD, bold, heights.bold, boldWidths) &&
           MakeFont(dc, FW_NORMAL, normal, heights.normal, normalWidths);
}

int LogFonts::LineWidth(const CString& text, bool title) const
{
    const int* widths = title ? boldWidths : normalWidths;
    int w = 0;
    // Unsigned, so that bytes from 128 up index the table's upper half instead of going negative.
    for (unsigned char c : text.str()) w += widths[c];
    return w;
}
