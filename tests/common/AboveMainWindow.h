// A window the user must reach over the main window (the progress dialog, the floating toolbar,
// "Sök"), looked at as the user meets it.
#pragma once
#include <functional>
#include <string>
#include <windows.h>

// Once this thread has handled what the display sent it: the target's top-level window is shown
// and lies above the main window in the windows' order, and what lies at the target's middle is
// the target or a window in it, for the system and on the display (the real pointer moved there
// reaches it).
void ExpectReachableAboveMain(HWND target, HWND main, const std::function<void()>& pump, const std::string& what);

// Whether upper lies above lower in the windows' order.
bool IsAbove(HWND upper, HWND lower);
