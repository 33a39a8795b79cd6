/*
 * Shows a bitmap by taking over the painting of a subclassed STATIC window. Messages arrive in
 * WndProc and go on to OnMessage, which tries OnPaint first and otherwise passes them to the
 * window's former procedure. The enabled flag decides between the bitmap and the static's own
 * black rectangle.
 */
#include "forms/Picture.h"
#include "forms/CDib.h"
#include "framework/CDC.h"

// One procedure for all pictures, since they share the STATIC class.
WNDPROC Picture::s_previous = nullptr;

Picture::Picture(const ControlRect& rect, const CString& caption, CDib* picture)
    : Visual(rect, caption), picture_(picture)
{
}

BOOL Picture::Create(HWND view)
{
    // Only the picture's own enable flag counts here, not the page's permission.
    DWORD style = BaseStyle(FALSE) | SS_BLACKRECT | SS_NOTIFY;
    if (!CreateSubclassed(view, WS_EX_CLIENTEDGE, "STATIC", "", style, WndProc, s_previous)) return FALSE;
    FireShownAtCreation();
    return FALSE;
}

BOOL Picture::Enable(BOOL enable)
{
    BOOL previous = FALSE;
    if (OwnWindowAlive()) {
        previous = WindowEnabled();
        ::EnableWindow(hwnd_, enable);
        // The negations reduce both values to 0 or 1, so that 1 and 5 count as equal. A real
        // change swaps bitmap and black rectangle and needs a repaint.
        if (!previous != !enable) ::InvalidateRect(hwnd_, nullptr, FALSE);
    }
    // Set without a window too, so the state is kept for creation.
    SetFlag(kEnabled, enable);
    return previous;
}

void Picture::RegisterKind(PaintList& list)
{
    list.push_back({this, KindPicture});
}

void Picture::AddRect(RectList& rects)
{
    rects.push_back(GetRect());
}

LRESULT CALLBACK Picture::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return RunControlProc<Picture>(hwnd, msg, wp, lp, s_previous);
}

LRESULT Picture::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // A paint that drew the bitmap ends here and reaches neither the events nor the static.
    if (msg == WM_PAINT && OnPaint(hwnd)) return 0;
    if (HasFlag(kHasEvents)) HandleWM(msg, wp, lp);
    return ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
}

BOOL Picture::OnPaint(HWND hwnd)
{
    // Decided before painting begins, so the static can still paint its black rectangle.
    if (!picture_ || !picture_->HasHeader() || !HasFlag(kEnabled)) return FALSE;
    CPaintDC dc(hwnd);
    RECT client;
    ::GetClientRect(hwnd, &client);
    picture_->ApplyPalette(&dc, FALSE);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    return picture_->Draw(&dc, CPoint(0, 0), CSize(client.right, client.bottom));
}
