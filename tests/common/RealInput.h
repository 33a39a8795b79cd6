// Real input: xdotool moves, presses and releases the X pointer of the display Wine runs on and
// presses its keys, so the program gets what a user's hand gives, with everything Wine does on
// the way (its own z-order updates included), not messages a test makes up.
#pragma once
#include <functional>
#include <windows.h>
#include "framework/CString.h"

namespace RealInput {
// The steps run as one xdotool command, e.g. "mousemove 10 20 click 1" or "key Escape", on
// windows of this thread, which are pumped meanwhile (the X events reach them only through it);
// it returns once the thread has handled the left button's presses and last release (a key's
// messages may still be on their way: wait for what they do). FALSE with *error set when
// xdotool could not be run or failed, or the presses did not come.
bool Run(const CString& steps, const std::function<void()>& pump, CString* error);

// The window of this thread the real pointer reaches when it is moved to a screen point: what
// lies there on the display, as the user sees it (null, with *error set, when none of this
// thread's windows got it).
HWND WindowReachedAt(POINT screen, const std::function<void()>& pump, CString* error);

// The steps for a click at a screen point, and for a press there moved to another and released.
CString ClickAt(POINT screen);
CString DragFromTo(POINT from, POINT to);
}
