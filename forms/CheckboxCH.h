// The check box of a form page, without a window: the page view paints its square and hands it
// mouse and key releases. Its field holds one character; the template names the character that
// means checked and the one that means unchecked.
#pragma once
#include "forms/VisualData.h"

class CheckboxCH : public VisualData<CheckboxCH, char> {
public:
    // The check state (VisualDataBase's state): 0 unchecked, 1 checked, and kUnoffered while the
    // field holds a character that is neither (drawn as the grey three-state mark).
    static constexpr BYTE kUnoffered = 2;

    CheckboxCH(const ControlRect& rect, const CString& caption, DataItem* item, BYTE checkedChar, BYTE uncheckedChar);

    // Toggle on a left-button release (code 2) or space-key release (code 4) while enabled,
    // allowed and visible.
    BOOL OnMouse(int code, UINT keyFlags, int x, int y, int reserved) override;
    BOOL OnKey(int code, UINT key, UINT repeat, UINT keyFlags) override;
    BOOL Create(HWND view) override;
    void RegisterKind(PaintList& list) override;
    void AddRect(RectList& rects) override;
    void Draw(CDC* dc, BOOL pressed) override;
    void AddLayoutPrintItem(CPtrList* items) override;
    void ResetToOriginal() override;
    void SyncFromWindow() override;

    char GetCheckedChar() const { return checked_; }
    char GetUncheckedChar() const { return unchecked_; }

    // Value hooks.
    BOOL SetControlValue(char value);
    char GetControlValue();
    BOOL TakeUnofferedValue(char value);

private:
    bool TakesInput() const { return IsEnabled() && IsVisible(); }
    void Toggle();

    char checked_;
    char unchecked_;
};
