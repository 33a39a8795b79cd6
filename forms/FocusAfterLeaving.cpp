#include "forms/FocusAfterLeaving.h"
#include "forms/PageHost.h"

namespace {
const char* const kClassName = "KalvroFocusAfterLeaving";
const UINT kGiveFocus = WM_APP + 1;

// The focus was taken from its way: it is nowhere, or on a window that is no form control (the
// main window and its panes take it when a box goes). A form control of a page has it only when
// something gave it there on purpose, a template's focus action for one.
bool FocusLostOnTheWay(HWND to)
{
    HWND focus = ::GetFocus();
    if (focus == to) return false;
    return !focus || !PageHost::FromWindow(::GetParent(focus));
}

// The window is still there for the user, in the same main window, and no other box holds that.
bool CanTakeFocus(HWND to, HWND root)
{
    return ::IsWindow(to) && ::GetAncestor(to, GA_ROOT) == root && ::IsWindowVisible(to) &&
           ::IsWindowEnabled(to) && ::IsWindowEnabled(root);
}

LRESULT CALLBACK GiverProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kGiveFocus) {
        HWND to = reinterpret_cast<HWND>(wp);
        if (FocusLostOnTheWay(to) && CanTakeFocus(to, reinterpret_cast<HWND>(lp))) ::SetFocus(to);
        return 0;
    }
    return ::DefWindowProcA(hwnd, msg, wp, lp);
}

// A message-only window of the interface thread: what it is posted comes after the box has
// gone and before the user's next key, which waits behind posted messages.
class Giver {
public:
    ~Giver()
    {
        if (hwnd_ && ::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
    }
    HWND Get()
    {
        if (hwnd_ && ::IsWindow(hwnd_)) return hwnd_;
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = GiverProc;
            wc.hInstance = ::GetModuleHandleA(nullptr);
            wc.lpszClassName = kClassName;
            registered = ::RegisterClassA(&wc) != 0;
        }
        hwnd_ = ::CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
        return hwnd_;
    }

private:
    HWND hwnd_ = nullptr;
} theGiver;

// The leave under way on this thread (the interface thread's controls only): where the focus is
// going, and whether it has arrived there.
HWND gTo = nullptr;
bool gArrived = false;

// The system gives the window its focus once the control has let go of it, when nothing on the
// way took it elsewhere.
void GiveOnceTheBoxHasGone(HWND control, HWND to)
{
    if (!to || !FocusLostOnTheWay(to)) return;
    HWND root = ::GetAncestor(control, GA_ROOT);
    if (!root || ::GetAncestor(to, GA_ROOT) != root) return;
    if (HWND giver = theGiver.Get())
        ::PostMessageA(giver, kGiveFocus, reinterpret_cast<WPARAM>(to), reinterpret_cast<LPARAM>(root));
}
}

namespace FocusAfterLeaving {
Leave::Leave(HWND control, HWND to) : control_(control), to_(to), outerTo_(gTo), outerArrived_(gArrived)
{
    gTo = to;
    gArrived = false;
}

Leave::~Leave()
{
    gTo = outerTo_;
    gArrived = outerArrived_;
    GiveOnceTheBoxHasGone(control_, to_);
}

void Arrived(HWND wnd)
{
    if (wnd && wnd == gTo) gArrived = true;
}

bool PassingThrough(HWND wnd)
{
    return wnd && wnd == gTo && !gArrived;
}
}
