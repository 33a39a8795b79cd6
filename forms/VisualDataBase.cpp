/*
 * Keeps a control and its data item in step. Writes reach the item through SetItemText or
 * SetItemChar, and ValueChanged then tells the page view, fires the event and drops the comparison
 * mark.
 */
#include "forms/VisualDataBase.h"
#include "forms/CDataMap.h"
#include "forms/Events.h"
#include "forms/FormMessages.h"

BOOL ModifiedNotified = FALSE;

VisualDataBase::VisualDataBase(const ControlRect& rect, const CString& caption, DataItem* item)
    : Visual(rect, caption), item_(item)
{
}

void VisualDataBase::Initialize()
{
    // In VisualData this applies the original value as a program change, so filling the control
    // does not report the document as modified.
    ResetToOriginal();
    Visual::Initialize();
}

BOOL VisualDataBase::GetDataKey(int* key)
{
    if (!item_) return FALSE;
    *key = item_->GetAddress().GetValue();
    return TRUE;
}

void VisualDataBase::StoreValue(CDataMap* map, BOOL sync)
{
    if (sync) SyncFromWindow();
    if (map && item_) map->Set(item_);
}

CString VisualDataBase::GetValueText(BOOL noSync)
{
    if (!noSync) SyncFromWindow();
    return ItemText();
}

void VisualDataBase::ValueChanged(BOOL fromProgram)
{
    if (!fromProgram && !ModifiedNotified) {
        // Sent, not posted: the document is marked modified before anything else happens. Only a
        // notice really sent closes the latch, or the document would never learn of the change.
        HWND to = view_ ? view_ : formView_;
        if (to && ::IsWindow(to)) {
            ::SendMessageA(to, WM_FORM_MODIFIED, 0, 0);
            ModifiedNotified = TRUE;
        }
    }
    if (HasFlag(kHasEvents)) {
        // A program change reads the item as it stands; a user change calls SyncFromWindow first.
        CString text = GetValueText(fromProgram);
        Fire(EventValueChanged, &text);
    }
    if (fromProgram) return;
    // A user's change ends the mark. For a control at 100, 40 the strip from 90, 40 to 100, 55 is
    // repainted.
    if (IsMarked()) {
        SetFlag(kMarked, FALSE);
        InvalidateInView(CRect(x_ - 10, y_, x_, y_ + 15), TRUE);
    }
}

void VisualDataBase::SetItemText(const CString& text)
{
    if (!item_) return;
    // Set before the text, so the item is already secret when the value arrives.
    if (HasFlag(kPassword)) item_->SetSecret(true);
    item_->SetText(text);
}

void VisualDataBase::SetItemChar(char ch)
{
    if (!item_) return;
    if (HasFlag(kPassword)) item_->SetSecret(true);
    item_->SetChar(ch);
}
