// Waiting for a state that this thread's messages bring about: a window's reaction, a timer, the
// worker's posts, real input from the display.
#pragma once
#include <windows.h>

// Runs pump (which handles this thread's messages) until done() holds; false when it did not
// within ms milliseconds. Between rounds it waits for the thread's next message, 10 ms at most,
// since done() may also wait on another thread or process.
template <class Pump, class Done>
bool PumpUntil(DWORD ms, Pump&& pump, Done&& done)
{
    const ULONGLONG end = ::GetTickCount64() + ms;
    for (;;) {
        pump();
        if (done()) return true;
        if (::GetTickCount64() >= end) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
