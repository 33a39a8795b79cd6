// What the form controls need of the window that shows a page: its scroll position, so that a
// windowless control can invalidate its own rectangle. The page view implements it; the controls
// find it from the view's window handle.
#pragma once
#include <windows.h>
#include "framework/CPoint.h"
#include "framework/CRect.h"

class PageHost {
public:
    virtual ~PageHost() = default;
    // The top-left corner of the visible part of the page, in page coordinates.
    virtual CPoint GetScrollPosition() const = 0;

    // The host object of a view window, or null when the window is none of ours.
    static PageHost* FromWindow(HWND view);
    // Invalidates a rectangle given in page coordinates; nothing when view is not a window.
    static void InvalidatePageRect(HWND view, const CRect& pageRect, BOOL erase);
    // A WM_COMMAND that a child control sends (lParam is its window) is a notification, never a
    // menu or accelerator command, whatever its id: form controls all have id 0.
    static bool IsControlNotification(UINT msg, LPARAM lp) { return msg == WM_COMMAND && lp != 0; }
};
