/*
 * Keeps a drop-down window, a selection index and the bound item's text in step. The index counts
 * the options from 0; one further entry, at GetOptionCount(), stands for a stored value that no
 * option has. SyncFromWindow carries the user's choice from the window to the index and the item,
 * while SetControlValue and TakeUnofferedValue set the index and pass it to the window through
 * UpdateSelection. Both also work without a window, since Create fills the list and selects from
 * the same members.
 */
#include "forms/Listbox.h"
#include "forms/Events.h"
#include "res/controls_ids.h"

WNDPROC Listbox::s_previous = nullptr;

Listbox::Listbox(const ControlRect& rect, const CString& caption, DataItem* item, ItemList* options)
    : VisualData(rect, caption, item), options_(options)
{
    // Selects the first option whose value equals the original one; with no match nothing is
    // selected.
    int selection = kNoSelection;
    for (int i = 0; i < GetOptionCount(); ++i) {
        if (options_->GetAt(i).value == original_) {
            selection = i;
            break;
        }
    }
    SetSelection(selection);
}

void Listbox::SetSelection(int selection)
{
    selection_ = selection;
    // The state byte mirrors what it can hold; the selection itself is kept whole.
    state_ = selection >= 0 && selection < 255 ? BYTE(selection) : 255;
}

BOOL Listbox::Create(HWND view)
{
    DWORD style = BaseStyle() | WS_VSCROLL | WS_HSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT;
    if (!CreateSubclassed(view, 0, "COMBOBOX", caption_, style, WndProc, s_previous)) return FALSE;
    // The entries must be in the window first: CB_SETCURSEL fails for an index that has no entry
    // yet.
    FillItems();
    UpdateSelection();
    FireShownAtCreation();
    return TRUE;
}

void Listbox::SetText(const CString& text)
{
    caption_ = text;
    FireIfEvents(EventTextChanged, &text);
}

void Listbox::RegisterKind(PaintList& list)
{
    list.push_back({this, KindListbox});
}

void Listbox::AddRect(RectList& rects)
{
    rects.push_back(CRect(x_, y_, x_ + cx_, y_ + 24));
}

void Listbox::AddLayoutPrintItem(CPtrList* items)
{
    // The window may hold a newer choice than the members, and the printout must show that one.
    SyncFromWindow();
    AddPrintItem(items, GetRect(), KindListbox, GetControlValue());
}

void Listbox::SyncFromWindow()
{
    if (!OwnWindowAlive()) return;
    int k = int(::SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
    int count = GetOptionCount();
    if (k < 0) {
        // With nothing selected in the window, the item gets its original text back.
        SetSelection(kNoSelection);
        SetItemText(original_);
    } else if (k < count) {
        SetSelection(k);
        SetItemText(options_->GetAt(k).value);
    } else if (unoffered_ && k == count) {
        // The item takes the bare value, not the longer text that the entry shows.
        SetSelection(k);
        SetItemText(unofferedValue_);
    }
}

void Listbox::SwapCompared()
{
    if (!IsMarked()) return;
    // Syncs before reading, so that the user's latest choice is what gets kept; the value must be
    // copied before ApplyValue replaces it.
    SyncFromWindow();
    CString stored = ItemText();
    ApplyValue(compared_, TRUE);
    compared_ = stored;
}

BOOL Listbox::SetControlValue(const CString& text)
{
    // Every option with that value is taken in turn: the last one wins.
    int found = kNoSelection;
    for (int i = 0; i < GetOptionCount(); ++i)
        if (options_->GetAt(i).value == text) found = i;
    // An unknown value is refused with nothing changed, except the original one, which is accepted
    // and leaves no option selected.
    if (found == kNoSelection && text != original_) return FALSE;
    DropUnofferedEntry();
    SetSelection(found);
    UpdateSelection();
    return TRUE;
}

CString Listbox::GetControlValue()
{
    if (selection_ >= 0 && selection_ < GetOptionCount()) return options_->GetAt(selection_).text;
    if (unoffered_ && selection_ == GetOptionCount()) return UnofferedText();
    return CString();
}

BOOL Listbox::TakeUnofferedValue(const CString& text)
{
    // Removes an earlier extra entry first, so there is at most one and its index stays
    // GetOptionCount().
    DropUnofferedEntry();
    unoffered_ = true;
    unofferedValue_ = text;
    if (OwnWindowAlive()) ::SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(UnofferedText().c_str()));
    // With three options the new entry is number 3. This relies on the window keeping entries in
    // the order they were added.
    SetSelection(GetOptionCount());
    UpdateSelection();
    return TRUE;
}

LRESULT CALLBACK Listbox::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return RunControlProc<Listbox>(hwnd, msg, wp, lp, s_previous);
}

LRESULT Listbox::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The drop-down's own list reports a new selection by the user; never a menu command.
    if (msg == WM_COMMAND && HIWORD(wp) == 1 && lp != 0) ValueChanged(FALSE);
    if (HasFlag(kHasEvents)) HandleWM(msg, wp, lp);
    return ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
}

void Listbox::FillItems()
{
    ::SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < GetOptionCount(); ++i)
        ::SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(options_->GetAt(i).text.c_str()));
    // Must come after the options, because its index is the option count.
    if (unoffered_) ::SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(UnofferedText().c_str()));
    ::SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
}

void Listbox::UpdateSelection()
{
    int entries = GetOptionCount() + (unoffered_ ? 1 : 0);
    // An index past the last entry becomes no selection, such as 3 with three options and no extra
    // entry.
    if (selection_ >= entries) SetSelection(kNoSelection);
    // An index of -1 clears the window's selection.
    if (OwnWindowAlive()) ::SendMessageA(hwnd_, CB_SETCURSEL, WPARAM(selection_), 0);
}

void Listbox::DropUnofferedEntry()
{
    // selection_ may still point at the dropped entry afterwards; both callers set a new selection
    // right away.
    if (!unoffered_) return;
    unoffered_ = false;
    unofferedValue_.Empty();
    if (OwnWindowAlive()) ::SendMessageA(hwnd_, CB_DELETESTRING, WPARAM(GetOptionCount()), 0);
}

CString Listbox::UnofferedText() const
{
    CString text;
    text.Format(LoadStr(IDS_UNOFFERED_VALUE), unofferedValue_.c_str());
    return text;
}
