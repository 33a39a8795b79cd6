/*
 * Converts a page rectangle into a view window's client coordinates by subtracting the scroll
 * position of the PageHost behind the handle, then invalidates it.
 */
#include "forms/PageHost.h"
#include "framework/CWnd.h"

PageHost* PageHost::FromWindow(HWND view)
{
    return dynamic_cast<PageHost*>(CWnd::FromHandlePermanent(view));
}

void PageHost::InvalidatePageRect(HWND view, const CRect& pageRect, BOOL erase)
{
    if (!view || !::IsWindow(view)) return;
    CRect r = pageRect;
    // A window without a PageHost has no scroll offset, so its rectangle is used unshifted.
    if (PageHost* host = FromWindow(view)) {
        CPoint pos = host->GetScrollPosition();
        r.OffsetRect(-pos.x, -pos.y);
    }
    ::InvalidateRect(view, &r, erase);
}
