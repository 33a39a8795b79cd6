/*
 * Keeps one button of a set checked and ties that choice to the text of a data item. SelectButton
 * and SetControlValue both go through Check, which unchecks the old button before checking the
 * new; SelectButton also writes the item and reports the change. Most other methods pass the call
 * to each button in turn. Buttons must be added before Create, which gives windows and Tab places
 * only to those in the list by then.
 */
#include "forms/Radiogroup.h"
#include <algorithm>
#include "forms/Radiobutton.h"
#include "forms/TabOrder.h"

Radiogroup::Radiogroup(const CString& caption, DataItem* item) : VisualData(ControlRect{}, caption, item)
{
    buttons_.reserve(4);  // one block for a usual group
}

void Radiogroup::AddButton(Radiobutton* button)
{
    buttons_.push_back(button);
    if (!selected_ && button->GetButtonValue() == original_) {
        button->SetCheck(1);
        selected_ = button;
        SetItemText(original_);
    }
    CRect r = button->GetRect();
    // The farthest edges win in whatever order buttons come: right edges of 80 and 120 bring cx_
    // to 120.
    cx_ = std::max<int>(cx_, r.right);
    cy_ = std::max<int>(cy_, r.bottom);
}

void Radiogroup::SelectButton(Radiobutton* button, BOOL fromProgram)
{
    Check(button);
    SetItemText(button->GetButtonValue());
    ValueChanged(fromProgram);
}

void Radiogroup::Check(Radiobutton* button)
{
    // A button chosen again is not unchecked first. A null button unchecks the old one and leaves
    // none selected.
    if (selected_ && selected_ != button) selected_->SetCheck(0);
    selected_ = button;
    if (button) button->SetCheck(1);
}

BOOL Radiogroup::Create(HWND view)
{
    // The buttons take the group's place in the Tab order; the group itself has no window.
    for (Radiobutton* b : buttons_)
        if (b->Create(view)) theTabOrder.push_back(b);
    return FALSE;
}

void Radiogroup::DestroyWindow()
{
    for (Radiobutton* b : buttons_) b->DestroyWindow();
}

void Radiogroup::SetAllowed(BOOL allowed)
{
    for (Radiobutton* b : buttons_) b->SetAllowed(allowed);
    SetFlag(kAllowed, allowed);
}

BOOL Radiogroup::Show(BOOL show)
{
    // The result is that of the last button, or FALSE for a group without buttons.
    BOOL last = FALSE;
    for (Radiobutton* b : buttons_) last = b->Show(show);
    return last;
}

BOOL Radiogroup::Enable(BOOL enable)
{
    BOOL last = FALSE;
    for (Radiobutton* b : buttons_) last = b->Enable(enable);
    return last;
}

void Radiogroup::RegisterKind(PaintList& list)
{
    for (Radiobutton* b : buttons_) b->RegisterKind(list);
}

void Radiogroup::AddRect(RectList&)
{
}

void Radiogroup::AddLayoutPrintItem(CPtrList* items)
{
    for (Radiobutton* b : buttons_) b->AddLayoutPrintItem(items);
}

BOOL Radiogroup::SetControlValue(const CString& text)
{
    auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](Radiobutton* b) { return b->GetButtonValue() == text; });
    // On FALSE the former button is still checked; TakeUnofferedValue is the call that clears it.
    if (it == buttons_.end()) return FALSE;
    Check(*it);
    return TRUE;
}

CString Radiogroup::GetControlValue()
{
    return selected_ ? selected_->GetButtonValue() : ItemText();
}

BOOL Radiogroup::TakeUnofferedValue(const CString&)
{
    if (selected_) selected_->SetCheck(0);
    selected_ = nullptr;
    return TRUE;
}
