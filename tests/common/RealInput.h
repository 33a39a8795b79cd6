// Real input: xdotool moves, presses and releases the X pointer of the display Wine runs on and
// presses its keys, so the program gets what a user's hand gives, with everything Wine does on
// the way (its own z-order updates included), not messages a test makes up.
#pragma once
#include <functional>
#include <windows.h>
#include "framework/CString.h"

namespace RealInput {
// The steps run as one xdotool command, e.g. "mousemove --sync 10 20 click 1" or "key Escape",
// on windows of this thread, which are pumped meanwhile (the X events reach them only through
// it). It returns once this thread has taken every press and release of the left button and
// every key release the steps make out of its queue ("click 1", "mousedown 1", "mouseup 1",
// "key", "keyup"). FALSE with *error set when xdotool could not be run or failed, or what it
// pressed did not come.
bool Run(const CString& steps, const std::function<void()>& pump, CString* error);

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
// The steps for a click at a screen point, and for a press there moved to another and released.
CString ClickAt(POINT screen);
CString DragFromTo(POINT from, POINT to);
}
