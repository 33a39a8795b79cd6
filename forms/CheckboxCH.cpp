/*
 * Keeps a check state in step with the one-character text of a data item. A mouse or space release
 * leads to Toggle, which changes the state, writes the matching character and only then reports
 * the change. SetControlValue and GetControlValue translate between character and state.
 */
#include "forms/CheckboxCH.h"
#include "forms/LayoutPrintItem.h"
#include "framework/CDC.h"

CheckboxCH::CheckboxCH(const ControlRect& rect, const CString& caption, DataItem* item, BYTE checkedChar,
                       BYTE uncheckedChar)
    : VisualData(rect, caption, item), checked_(char(checkedChar)), unchecked_(char(uncheckedChar))
{
    // A field that starts with neither character counts as unchecked here, not as kUnoffered.
    state_ = original_ == checked_ ? 1 : 0;
}

BOOL CheckboxCH::OnMouse(int code, UINT, int, int, int)
{
    if (code != kMouseReleased || !TakesInput()) return FALSE;
    Toggle();
    return TRUE;
}

BOOL CheckboxCH::OnKey(int code, UINT key, UINT, UINT)
{
    if (code != kKeyReleased || !TakesInput()) return FALSE;
    // Every key release is answered as handled while the box takes input, though only the space
    // bar toggles.
    if (key == VK_SPACE) Toggle();
    return TRUE;
}

BOOL CheckboxCH::Create(HWND)
{
    FireShownAtCreation();
    return TRUE;
}

void CheckboxCH::RegisterKind(PaintList& list)
{
    list.push_back({this, KindCheckbox});
}

void CheckboxCH::AddRect(RectList& rects)
{
    if (!IsVisible()) return;
    CRect r = GetCheckRect();
    // Covers 11 by 11 pixels, one pixel in from the square's top left corner.
    rects.push_back(CRect(r.left + 1, r.top + 1, r.left + 12, r.top + 12));
}

void CheckboxCH::Draw(CDC* dc, BOOL pressed)
{
    if (!dc || !IsVisible()) return;
    UINT state = DFCS_BUTTONCHECK;
    if (!IsEnabled()) state |= DFCS_INACTIVE;
    if (state_ == 1) state |= DFCS_CHECKED;
    if (state_ == kUnoffered) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (pressed) state |= DFCS_PUSHED;
    CRect r = GetCheckRect();
    dc->DrawFrameControl(&r, DFC_BUTTON, state);
}

void CheckboxCH::AddLayoutPrintItem(CPtrList* items)
{
    SyncFromWindow();
    char first = item_ ? item_->GetText()[0] : '\0';
    // Goes by the item's text, not state_, so a character that is neither prints as unchecked.
    AddPrintItem(items, GetCheckRect(), KindCheckbox, caption_, first == checked_ ? 1 : 0);
}

void CheckboxCH::ResetToOriginal()
{
    VisualData::ResetToOriginal();
    // A template default that is neither character makes an unchecked box, as a new one is: the
    // next synchronisation writes the unchecked character.
    if (state_ == kUnoffered) state_ = 0;
}

void CheckboxCH::SyncFromWindow()
{
    // Nothing is written for kUnoffered, so the field keeps its own character until a toggle or
    // reset changes the state.
    if (state_ == 1)
        SetItemChar(checked_);
    else if (state_ == 0)
        SetItemChar(unchecked_);
}

BOOL CheckboxCH::SetControlValue(char value)
{
    if (value == unchecked_)
        state_ = 0;
    else if (value == checked_)
        state_ = 1;
    else
        return FALSE;
    return TRUE;
}

char CheckboxCH::GetControlValue()
{
    if (state_ == 1) return checked_;
    if (state_ == 0) return unchecked_;
    if (state_ == kUnoffered && item_) return item_->GetText()[0];
    return '\0';
}

BOOL CheckboxCH::TakeUnofferedValue(char)
{
    state_ = kUnoffered;
    return TRUE;
}

void CheckboxCH::Toggle()
{
    // Only 0 leads to 1, so a toggle from kUnoffered gives an unchecked box.
    state_ = state_ == 0 ? 1 : 0;
    SyncFromWindow();
    ValueChanged(FALSE);
}
