/*
 * Finds system message boxes and acts on them from inside their own modal loops. Timers without a
 * window do the work: a box's loop dispatches their ticks while the code that opened it is
 * blocked. InNextBox runs its step once in the first box found, and Strays cancels each box but
 * the expected one. Their state is global to the program, so only one object of each class may
 * live at a time.
 */
#include "tests/common/SystemBoxes.h"
#include "framework/CWnd.h"

namespace {
bool IsSystemBox(HWND wnd)
{
    char cls[16] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    // #32770 is the class of all standard dialogs, so a window that has a permanent CWnd is left
    // out as one of the program's own.
    return lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(wnd) && !CWnd::FromHandlePermanent(wnd);
}

BOOL CALLBACK FirstBox(HWND wnd, LPARAM found)
{
    if (!IsSystemBox(wnd)) return TRUE;
    *reinterpret_cast<HWND*>(found) = wnd;
    return FALSE;
}

std::function<void(HWND)> gStep;
HWND gRanIn = nullptr;
UINT_PTR gStepTimer = 0;

void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = SystemBoxes::Shown();
    // The timer is stopped and gRanIn set before the step runs, because a step that pumps messages
    // would otherwise be entered again by the next tick.
    if (!box || gRanIn) return;
    ::KillTimer(nullptr, gStepTimer);
    gStepTimer = 0;
    gRanIn = box;
    if (gStep) gStep(box);
}

HWND gExpected = nullptr;
bool gStrayCame = false;

BOOL CALLBACK CancelStray(HWND wnd, LPARAM)
{
    // The cancel is posted, not sent, so the enumeration does not wait for the box to close.
    if (wnd != gExpected && IsSystemBox(wnd)) {
        gStrayCame = true;
        ::PostMessageA(wnd, WM_COMMAND, IDCANCEL, 0);
    }
    return TRUE;
}

void CALLBACK CancelStrays(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), CancelStray, 0);
}
}

namespace SystemBoxes {
HWND Shown()
{
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FirstBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

HWND ShownByAnotherThread(HWND owner)
{
    // Goes through the top-level dialogs of the whole desktop, each search starting after the last
    // hit, so process, thread and owner must all be checked.
    for (HWND h = ::FindWindowExA(nullptr, nullptr, "#32770", nullptr); h; h = ::FindWindowExA(nullptr, h, "#32770", nullptr)) {
        DWORD process = 0;
        const DWORD thread = ::GetWindowThreadProcessId(h, &process);
        if (process == ::GetCurrentProcessId() && thread != ::GetCurrentThreadId() && IsSystemBox(h) &&
            ::GetWindow(h, GW_OWNER) == owner)
            return h;
    }
    return nullptr;
}

InNextBox::InNextBox(std::function<void(HWND box)> step)
{
    gStep = std::move(step);
    gRanIn = nullptr;
    gStepTimer = ::SetTimer(nullptr, 0, 20, RunStep);
}

InNextBox::~InNextBox()
{
    // Zero when the step has run, as RunStep() has then ended the timer itself.
    if (gStepTimer) ::KillTimer(nullptr, gStepTimer);
    gStepTimer = 0;
    gStep = nullptr;
}

bool InNextBox::Ran() const
{
    return gRanIn != nullptr;
}

HWND InNextBox::Box() const
{
    return gRanIn;
}

Strays::Strays(HWND expected)
{
    gExpected = expected;
    gStrayCame = false;
    timer_ = ::SetTimer(nullptr, 0, 20, CancelStrays);
}

Strays::~Strays()
{
    ::KillTimer(nullptr, timer_);
    gExpected = nullptr;
}

bool Strays::Came() const
{
    return gStrayCame;
}
}
