// The field of a group of radio buttons: bound to one data item, without a window or a kind of
// its own. It refers to its buttons (the page owns them) and passes creation, destruction,
// showing, enabling, the page's permission, painting registration and printing on to them.
#pragma once
#include <vector>
#include "forms/VisualData.h"

class Radiobutton;

class Radiogroup : public VisualData<Radiogroup> {
public:
    Radiogroup(const CString& caption, DataItem* item);

    // The first button whose value is the field's text at construction starts checked; the
    // group's rectangle grows to the farthest corner of its buttons.
    void AddButton(Radiobutton* button);
    // Checks the button, writes its value into the item and reports the change once.
    void SelectButton(Radiobutton* button, BOOL fromProgram);
    Radiobutton* GetSelected() const { return selected_; }
    const std::vector<Radiobutton*>& GetButtons() const { return buttons_; }

    BOOL Create(HWND view) override;
    void DestroyWindow() override;
    // A disallowed page disallows the group's buttons too.
    void SetAllowed(BOOL allowed) override;
    BOOL Show(BOOL show) override;
    BOOL Enable(BOOL enable) override;
    void RegisterKind(PaintList& list) override;
    void AddRect(RectList& rects) override;
    void AddLayoutPrintItem(CPtrList* items) override;

    // Value hooks: a value is shown by checking the first button that stands for it.
    BOOL SetControlValue(const CString& text);
    // The selected button's value; with none, the text the item holds.
    CString GetControlValue();
    // A stored value that no button stands for: no button is checked and the item keeps it.
    BOOL TakeUnofferedValue(const CString& text);

private:
    void Check(Radiobutton* button);

    std::vector<Radiobutton*> buttons_;
    Radiobutton* selected_ = nullptr;
};
