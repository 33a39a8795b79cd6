#include "link/LinkTiming.h"

LinkTiming theLinkTiming;

DWORD LinkNow()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return LinkMsOfCounter(ULONGLONG(now.QuadPart), ULONGLONG(frequency.QuadPart));
}

DWORD LinkMsOfCounter(ULONGLONG counter, ULONGLONG frequency)
{
    // Seconds and their rest apart: the counter times 1000 would pass 64 bits after weeks of
    // uptime at a GHz frequency, and the clock would jump back once.
    const ULONGLONG seconds = counter / frequency;
    const ULONGLONG rest = counter % frequency;
    return DWORD(seconds * 1000 + rest * 1000 / frequency);
}
