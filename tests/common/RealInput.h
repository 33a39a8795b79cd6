// Real input: xdotool moves, presses and releases the X pointer of the display Wine runs on and
// presses its keys, so the program gets what a user's hand gives, with everything Wine does on
// the way (its own z-order updates included), not messages a test makes up.
#pragma once
#include <functional>
#include <windows.h>
#include "framework/CString.h"

namespace RealInput {
// What one xdotool command sends: its steps (e.g. "mousemove --sync 10 20 click 1") and what the
// program takes of them out of its queue: presses and releases of the left button, key releases.
struct Input {
    CString steps;
    int presses = 0;
    int releases = 0;
    int keyReleases = 0;
};

// Sends the input to windows of this thread, which are pumped meanwhile (the X events reach them
// only through it), and returns once this thread has taken every press and release it makes.
// FALSE with *error set when xdotool could not be run or failed, or what it pressed did not come.
bool Run(const Input& input, const std::function<void()>& pump, CString* error);

// The window of this thread the real pointer reaches when it is moved to a screen point: what
// lies there on the display, as the user sees it (null, with *error set, when none of this
// thread's windows got it).
HWND WindowReachedAt(POINT screen, const std::function<void()>& pump, CString* error);

// Returns once this thread has handled everything the display sent it before now, the answers
// to what Wine asked of it included (focus and stacking after a click): the pointer is moved to
// a point over one of the thread's windows and its move taken. FALSE with *error set when the
// move did not come.
bool Sync(POINT over, const std::function<void()>& pump, CString* error);

// The middle of a window on the screen.
POINT MiddleOf(HWND wnd);
// A click where the pointer is; a click at a screen point; a press there moved to another point and released; a key (as xdotool
// names it, "Escape") pressed and released.
Input Click();
Input ClickAt(POINT screen);
Input DragFromTo(POINT from, POINT to);
Input Key(const char* name, int times = 1);
// One input, then the other.
Input operator+(const Input& first, const Input& then);
}
