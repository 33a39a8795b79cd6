// Whom a modal window without a parent of its own belongs to.
#pragma once
#include <windows.h>

class CWnd;

// The parent's window; without one the window the user works in: the main window's last active
// popup of this thread, else the main window. Passed over: a hidden popup (the user would not
// see what the modal window belongs to), one the modal state holds disabled, and one of another
// thread (the transfer worker's box, which would take the modal window with it as it goes).
// Null before there is a main window.
HWND ModalOwnerOf(CWnd* parent);
