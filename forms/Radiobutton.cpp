/*
 * Keeps a button's check state in check_ and mirrors it to a BUTTON window while one exists. A
 * mouse release or the space key leads from OnMessage to Select, which checks this button and then
 * tells the group.
 */
#include "forms/Radiobutton.h"
#include "forms/Radiogroup.h"

WNDPROC Radiobutton::s_previous = nullptr;

Radiobutton::Radiobutton(const ControlRect& rect, const CString& caption, const CString& value, Radiogroup* group)
    : Visual(rect, caption), value_(value), group_(group)
{
    if (group_) group_->AddButton(this);
}

BOOL Radiobutton::Create(HWND view)
{
    // BS_RADIOBUTTON is the style that does not check itself on a click, so the mark changes only
    // through SetCheck. The state set before creation is sent to the new window next.
    if (!CreateSubclassed(view, 0, "BUTTON", caption_, BaseStyle() | BS_RADIOBUTTON, WndProc, s_previous))
        return FALSE;
    ::SendMessageA(hwnd_, BM_SETCHECK, WPARAM(check_), 0);
    FireShownAtCreation();
    return TRUE;
}

void Radiobutton::RegisterKind(PaintList& list)
{
    list.push_back({this, KindRadiobutton});
}

void Radiobutton::AddRect(RectList& rects)
{
    rects.push_back(GetRect());
}

void Radiobutton::AddLayoutPrintItem(CPtrList* items)
{
    AddPrintItem(items, GetRect(), KindRadiobutton, caption_, check_);
}

void Radiobutton::SyncFromWindow()
{
    // Without a window the stored state stands.
    if (OwnWindowAlive()) check_ = int(::SendMessageA(hwnd_, BM_GETCHECK, 0, 0));
}

CString Radiobutton::GetButtonValue()
{
    return value_;
}

void Radiobutton::SetCheck(int check)
{
    // Stored first, so the state also holds before the window exists. The group is not told; that
    // is left to Select.
    check_ = check;
    if (OwnWindowAlive()) ::SendMessageA(hwnd_, BM_SETCHECK, WPARAM(check), 0);
}

void Radiobutton::Select()
{
    // Choosing the checked button again does not reach the group.
    if (check_ == 1) return;
    // Checked before the group is called, so a nested Select on this button would return at once.
    SetCheck(1);
    if (group_) group_->SelectButton(this, FALSE);
}

LRESULT CALLBACK Radiobutton::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return RunControlProc<Radiobutton>(hwnd, msg, wp, lp, s_previous);
}

LRESULT Radiobutton::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Every left-button release selects, also one that began outside the button; no event 49.
    if (msg == WM_LBUTTONUP || (msg == WM_KEYUP && wp == VK_SPACE)) {
        // The window's own procedure finishes the release before the group reacts, and its result
        // is kept for the return.
        LRESULT r = ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
        Select();
        return r;
    }
    if (HasFlag(kHasEvents)) HandleWM(msg, wp, lp);
    return ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
}
