// A drop-down list ("COMBOBOX" that cannot be typed into) bound to one data item: the list shows
// the options' texts, the field stores the chosen option's value. The option list belongs to the
// form; several list boxes may share it.
#pragma once
#include "forms/ItemList.h"
#include "forms/VisualData.h"

class Listbox : public VisualData<Listbox> {
public:
    static constexpr int kNoSelection = -1;

    Listbox(const ControlRect& rect, const CString& caption, DataItem* item, ItemList* options);

    BOOL Create(HWND view) override;
    void SetText(const CString& text) override;
    void RegisterKind(PaintList& list) override;
    // The rectangle cut to 24 pixels: its height also covers the dropped-down list.
    void AddRect(RectList& rects) override;
    void AddLayoutPrintItem(CPtrList* items) override;
    void SyncFromWindow() override;
    // Keeps as compared value what the list box stores, not the text it shows.
    void SwapCompared() override;

    // The selected entry: an option, kNoSelection, or GetOptionCount() for the entry of a stored
    // value that no option has. Any number of options can be selected and stored.
    int GetSelection() const { return selection_; }
    int GetOptionCount() const { return options_ ? options_->GetCount() : 0; }
    ItemList* GetOptions() const { return options_; }

    // Value hooks.
    BOOL SetControlValue(const CString& text);
    // The text shown for the selection (it serves the printout).
    CString GetControlValue();
    // A stored value that no option has: one more entry at the end of the list, "Okänt värde: "
    // and the value, is selected; the item keeps the value until the user chooses an option.
    BOOL TakeUnofferedValue(const CString& text);
    bool HasUnofferedEntry() const { return unoffered_; }

private:
    friend class Visual;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void FillItems();
    void UpdateSelection();
    void SetSelection(int selection);
    void DropUnofferedEntry();
    CString UnofferedText() const;
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static WNDPROC s_previous;

    ItemList* options_;
    int selection_ = kNoSelection;
    bool unoffered_ = false;
    CString unofferedValue_;
};
