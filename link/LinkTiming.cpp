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
    return DWORD(ULONGLONG(now.QuadPart) * 1000 / ULONGLONG(frequency.QuadPart));
}
