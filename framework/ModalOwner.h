// Whom a modal window without a parent of its own belongs to.
#pragma once
#include <windows.h>

class CWnd;

// The parent's window; without one the window the user works in: the main window's last active
// popup of this thread, else the main window. A hidden popup is passed over (owning the modal
// window, it would leave the main window in front), and so is one the modal state holds
// disabled or one of another thread (the transfer worker's box, which goes with its thread).
// Null before there is a main window.
HWND ModalOwnerOf(CWnd* parent);
