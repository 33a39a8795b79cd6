// A box shown while the focus leaves a control (an edit box's limit message, a template's message
// on leaving) takes the keyboard focus on its way to the window the user moved to, and when the
// box goes the system gives it to the main window, not to that window. Once the box has gone,
// that window gets it, unless what showed the box gave it to a form control on purpose. Nor is
// the window the focus was going to told of a leave while the focus only passed it.
#pragma once
#include <windows.h>

namespace FocusAfterLeaving {
// While a control's window handles WM_KILLFOCUS; to is the window the focus is going to. When
// the handling is over and a box took the focus meanwhile, to gets it once the box has gone.
class Leave {
public:
    Leave(HWND control, HWND to);
    ~Leave();
    Leave(const Leave&) = delete;
    Leave& operator=(const Leave&) = delete;

private:
    HWND control_;
    HWND to_;
    HWND outerTo_;
    bool outerArrived_;
};

// A window got WM_SETFOCUS.
void Arrived(HWND wnd);
// TRUE when the window loses a focus it never had: the one a leave under way sends it to, taken
// by a box on the way before it arrived.
bool PassingThrough(HWND wnd);
}
