// The text field of a form page: an "EDIT" window bound to one data item. Every typed character
// is checked against the field's input pattern, maximum length and maximum value and refused with
// a beep when it would break them; leaving the field normalises the text through the pattern and
// checks all limits, with a message.
#pragma once
#include <optional>
#include <memory>
#include "forms/EditLimits.h"
#include "forms/VisualData.h"

class Editbox : public VisualData<Editbox> {
public:
    static constexpr BYTE kNoPattern = 255;

    Editbox(const ControlRect& rect, const CString& caption, DataItem* item, BYTE patternType);

    void SetLimits(const EditLimits& limits);
    BYTE GetPatternType() const { return pattern_; }
    int GetMaxChars() const { return maxChars_; }
    const EditLimits* GetLimits() const { return limits_ ? &*limits_ : nullptr; }

    // Pattern (not when leaving) and limits; beeps when a check fails while not leaving.
    BOOL CheckText(const CString& text, BOOL leaving);
    // When leaving, a broken limit is shown in a message box.
    BOOL CheckLimits(const CString& text, BOOL leaving);

    BOOL Create(HWND view) override;
    void SetText(const CString& text) override;
    void RegisterKind(PaintList& list) override;
    void AddRect(RectList& rects) override;
    void AddLayoutPrintItem(CPtrList* items) override;
    void SyncFromWindow() override;
    // After every accepted change by the user.
    virtual void OnEditChange();

    // Value hooks.
    BOOL SetControlValue(const CString& text);
    CString GetControlValue();
    // A stored text that breaks the pattern or a limit: shown as it is, in a red frame, until the
    // user changes it; leaving the field neither adjusts it nor complains about it.
    BOOL TakeUnofferedValue(const CString& text);
    bool ShowsUnofferedValue() const { return unoffered_; }

private:
    friend class Visual;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void OnChar(WPARAM ch, LPARAM lp);
    CString ComposeTypedText(char ch);
    // Cut, paste, clear and undo: the resulting text is checked; the previous procedure's result.
    LRESULT OnClipboardEdit(UINT msg);
    // TRUE when the key was handled here.
    BOOL OnKeyDown(WPARAM key);
    void OnKillFocus();
    CString WindowText() const;
    void SetWindowText(const CString& text);
    void SetUnoffered(bool unoffered);
    void DrawUnofferedFrame(HWND hwnd) const;
    LRESULT CallPrevious(UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static WNDPROC s_previous;

    BYTE pattern_;
    int maxChars_ = -1;
    std::optional<EditLimits> limits_;
    bool unoffered_ = false;
};
