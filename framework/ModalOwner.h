// Whom a modal window without a parent of its own belongs to, and the main window it keeps from
// the user. The system disables a modal window's owner only: under a popup of the main window
// (the search dialog, the progress dialog) the main window would stay usable, and the popups it
// keeps topmost would stay above the modal window.
#pragma once
#include <windows.h>

class CWnd;

// The parent's window; without one the window the user works in: the main window's last active
// popup, else the main window. A hidden popup is passed over: owning the modal window, it would
// leave the main window usable. Null before there is a main window.
HWND ModalOwnerOf(CWnd* parent);

// Disables the owner's root owner when that is another window and enabled; returns it, to be
// enabled again when the modal window goes, else null.
HWND DisableRootOwner(HWND owner);

// DisableRootOwner for a scope.
class RootOwnerDisabled {
public:
    explicit RootOwnerDisabled(HWND owner) : root_(DisableRootOwner(owner)) {}
    ~RootOwnerDisabled()
    {
        if (root_) ::EnableWindow(root_, TRUE);
    }
    RootOwnerDisabled(const RootOwnerDisabled&) = delete;
    RootOwnerDisabled& operator=(const RootOwnerDisabled&) = delete;

private:
    HWND root_;
};
