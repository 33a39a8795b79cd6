// A control bound to one data item of the form. Every change of the bound value ends in
// ValueChanged: the first change by the user tells the page view (WM_FORM_MODIFIED), and a control
// with events fires event 51 with the new value.
#pragma once
#include "forms/DataItem.h"
#include "forms/Visual.h"

// TRUE once a user change has sent WM_FORM_MODIFIED since the form last cleared it.
extern BOOL ModifiedNotified;

class VisualDataBase : public Visual {
public:
    VisualDataBase(const ControlRect& rect, const CString& caption, DataItem* item);

    void Initialize() override;
    BOOL GetDataKey(int* key) override;
    void StoreValue(CDataMap* map, BOOL sync) override;
    CString GetValueText(BOOL noSync) override;
    void SetValue(const CString& text, BOOL fromProgram) override = 0;
    void ResetToOriginal() override = 0;
    void SwapCompared() override = 0;
    BOOL Compare(const CString& compared, const CString& shown) override = 0;

    // fromProgram FALSE: typed, clicked or chosen by the user, or set by a form action.
    void ValueChanged(BOOL fromProgram);

    DataItem* GetItem() const { return item_; }
    BYTE GetState() const { return state_; }
    // The page view of the control's form (Form::SetParentWnd): it hears of the first change also
    // while the control's page is not on screen or its window not yet made.
    void SetFormView(HWND view) { formView_ = view; }

protected:
    // Writes the item; the value of a password-style box stays out of the debug log.
    void SetItemText(const CString& text);
    void SetItemChar(char ch);
    CString ItemText() const { return item_ ? CString(item_->GetText()) : CString(); }

    DataItem* item_;
    BYTE state_ = 255;
    HWND formView_ = nullptr;
};
