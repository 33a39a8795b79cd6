#include "tests/common/RealInput.h"
#include "tests/common/PumpUntil.h"
#include "tests/common/ShellCommand.h"
#include "tests/common/TempDir.h"
#include <climits>
#include <string>

namespace {
// The limit is for a slow machine's worst; the waits end as soon as what they wait for holds.
const int kSlowestSeconds = 30;
const DWORD kSlowestMs = kSlowestSeconds * 1000;

// What this thread has taken out of its queue while a Watch lives: hooks see a message when it
// is taken, whichever loop takes it (the test's, a dialog's, a drag's).
struct Taken {
    int presses = 0;      // of the left button, double-clicks included
    int releases = 0;
    int keyReleases = 0;
    POINT target = {LONG_MIN, LONG_MIN};
    HWND atTarget = nullptr;  // the window a move to the target went to
} gTaken;

LRESULT CALLBACK OnMouse(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION) {
        const auto* m = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lp);
        switch (wp) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            ++gTaken.presses;
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            ++gTaken.releases;
            break;
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            if (m->pt.x == gTaken.target.x && m->pt.y == gTaken.target.y) gTaken.atTarget = m->hwnd;
            break;
        default:
            break;
        }
    }
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK OnKey(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION && (lp & 0x80000000)) ++gTaken.keyReleases;
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

class Watch {
public:
    Watch()
    {
        gTaken = Taken();
        mouse_ = ::SetWindowsHookExA(WH_MOUSE, OnMouse, nullptr, ::GetCurrentThreadId());
        keys_ = ::SetWindowsHookExA(WH_KEYBOARD, OnKey, nullptr, ::GetCurrentThreadId());
    }
    ~Watch()
    {
        ::UnhookWindowsHookEx(mouse_);
        ::UnhookWindowsHookEx(keys_);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    HHOOK mouse_, keys_;
};

// Runs xdotool with the steps and waits until it has finished, pumping meanwhile.
bool Launch(const CString& steps, const std::function<void()>& pump, CString* error)
{
    TempDir dir;
    const CString log = dir / "log";
    const CString unixLog = UnixPathOf(log);
    if (unixLog.IsEmpty()) {
        *error = "no Unix path for " + log;
        return false;
    }
    CString command;
    command.Format("xdotool %s >'%s' 2>&1", steps.c_str(), unixLog.c_str());
    const int status = RunShellCommand(
        command,
        [&] {
            pump();
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        },
        kSlowestSeconds, error);
    if (status == 0) return true;
    if (status > 0) {
        std::string said;
        TempDir::ReadFile(log, said);
        *error = "xdotool " + steps + ": " + CString(said.c_str());
    }
    return false;
}

// Moves the pointer to a point and waits until this thread has taken the move there; the window
// it went to, null with *error set when none of this thread's windows got it.
HWND MoveTo(POINT screen, const std::function<void()>& pump, CString* error)
{
    gTaken.target = screen;
    gTaken.atTarget = nullptr;
    CString steps;
    steps.Format("mousemove --sync %ld %ld", screen.x, screen.y);
    if (!Launch(steps, pump, error)) return nullptr;
    if (!PumpUntil(kSlowestMs, pump, [] { return gTaken.atTarget != nullptr; }))
        *error = "no window of the thread got the pointer: " + steps;
    return gTaken.atTarget;
}
}

namespace RealInput {
bool Run(const Input& input, const std::function<void()>& pump, CString* error)
{
    Watch watch;
    if (!Launch(input.steps, pump, error)) return false;
    // The events are on their way to the program: done once this thread has taken them.
    if (!PumpUntil(kSlowestMs, pump, [&] {
            return gTaken.presses >= input.presses && gTaken.releases >= input.releases &&
                   gTaken.keyReleases >= input.keyReleases;
        })) {
        *error = "the program did not get the presses and releases: " + input.steps;
        return false;
    }
    return true;
}

HWND WindowReachedAt(POINT screen, const std::function<void()>& pump, CString* error)
{
    Watch watch;
    // Beside the point first, and once the thread has taken that move, onto it: a pointer already
    // at the point would not move, and Wine merges moves it has not yet read. The side away from
    // where the pointer is, so that the first move is one too.
    POINT beside = {screen.x + 1, screen.y};
    POINT now = {};
    if (::GetCursorPos(&now) && now.x == beside.x && now.y == beside.y) beside.x = screen.x - 1;
    if (!MoveTo(beside, pump, error)) return nullptr;
    return MoveTo(screen, pump, error);
}

bool Sync(POINT over, const std::function<void()>& pump, CString* error)
{
    return WindowReachedAt(over, pump, error) != nullptr;
}

POINT MiddleOf(HWND wnd)
{
    RECT r = {};
    ::GetWindowRect(wnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

namespace {
// A move to a point that waits until the pointer is there; nothing when it is there already
// (xdotool's synced move would wait for a motion that never comes).
CString MoveStep(POINT screen)
{
    POINT now = {};
    if (::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y) return CString();
    CString step;
    step.Format("mousemove --sync %ld %ld ", screen.x, screen.y);
    return step;
}
}

Input operator+(const Input& first, const Input& then)
{
    Input in;
    in.steps = first.steps + " " + then.steps;
    in.presses = first.presses + then.presses;
    in.releases = first.releases + then.releases;
    in.keyReleases = first.keyReleases + then.keyReleases;
    return in;
}

Input Click()
{
    Input in;
    in.steps = "click 1";
    in.presses = in.releases = 1;
    return in;
}

Input ClickAt(POINT screen)
{
    Input in = Click();
    in.steps = MoveStep(screen) + in.steps;
    return in;
}

Input DragFromTo(POINT from, POINT to)
{
    // Through a point on the way: a drag starts only once the pointer has left the press.
    Input in;
    in.steps.Format("%smousedown 1 mousemove --sync %ld %ld mousemove --sync %ld %ld mouseup 1",
                    MoveStep(from).c_str(), (from.x + to.x) / 2, (from.y + to.y) / 2, to.x, to.y);
    in.presses = in.releases = 1;
    return in;
}

Input Key(const char* name, int times)
{
    // A chord ("shift+Tab") releases each of its keys.
    int keys = 1;
    for (const char* c = name; *c; ++c)
        if (*c == '+') ++keys;
    Input in;
    if (times == 1)
        in.steps.Format("key %s", name);
    else
        in.steps.Format("key --repeat %d %s", times, name);
    in.keyReleases = keys * times;
    return in;
}
}
