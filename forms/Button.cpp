/*
 * Puts a standard push-button window behind the control: messages reach OnMessage, which fires
 * events, and then go on to the window procedure saved in s_previous.
 */
#include "forms/Button.h"
#include "forms/Events.h"

WNDPROC Button::s_previous = nullptr;

Button::Button(const ControlRect& rect, const CString& caption) : Visual(rect, caption)
{
}

BOOL Button::Create(HWND view)
{
    if (!CreateSubclassed(view, 0, "BUTTON", caption_, BaseStyle() | BS_PUSHBUTTON, WndProc, s_previous))
        return FALSE;
    FireShownAtCreation();
    return TRUE;
}

void Button::RegisterKind(PaintList& list)
{
    list.push_back({this, KindButton});
}

void Button::AddRect(RectList& rects)
{
    rects.push_back(GetRect());
}

LRESULT CALLBACK Button::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return RunControlProc<Button>(hwnd, msg, wp, lp, s_previous);
}

LRESULT Button::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Reacts to the release of the space bar, and the message still travels on below, so the
    // button's own key handling is kept.
    if (msg == WM_KEYUP && wp == VK_SPACE) FireIfEvents(EventLeftClick);
    if (HasFlag(kHasEvents)) HandleWM(msg, wp, lp);
    return ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
}
