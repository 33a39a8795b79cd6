// The value binding shared by all bound controls, over the control class T and its value type V
// (a text, or one character for check boxes). T provides the hooks:
//   BOOL SetControlValue(const V&)    shows the value, or FALSE when it cannot (nothing changes)
//   V GetControlValue()               the value the control shows now
//   BOOL TakeUnofferedValue(const V&) shows that the control holds a value it does not offer;
//                                     TRUE when the item is to keep that value as it is
#pragma once
#include "forms/VisualDataBase.h"

template <class V>
struct BoundValue;

template <>
struct BoundValue<CString> {
    static CString FromText(const CString& text) { return text; }
};

template <>
struct BoundValue<char> {
    static char FromText(const CString& text) { return text.IsEmpty() ? '\0' : text[0]; }
};

template <class T, class V = CString>
class VisualData : public VisualDataBase {
public:
    VisualData(const ControlRect& rect, const CString& caption, DataItem* item)
        : VisualDataBase(rect, caption, item),
          original_(BoundValue<V>::FromText(item ? CString(item->GetText()) : CString())),
          compared_()
    {
    }

    void SetValue(const CString& text, BOOL fromProgram) override
    {
        ApplyValue(BoundValue<V>::FromText(text), fromProgram);
    }

    // Shows a value and, when the control takes it, writes it into the item.
    void ApplyValue(const V& value, BOOL fromProgram)
    {
        T* self = static_cast<T*>(this);
        if (!self->SetControlValue(value)) {
            // A value from a data file or the central that the control cannot offer is not lost:
            // the item keeps it, so a save writes it back unchanged. A user's value is refused.
            if (fromProgram && self->TakeUnofferedValue(value)) StoreItem(value);
            return;
        }
        StoreItem(value);
        ValueChanged(fromProgram);
    }

    BOOL Compare(const CString& compared, const CString& shown) override
    {
        return CompareValues(BoundValue<V>::FromText(compared), BoundValue<V>::FromText(shown));
    }

    void ResetToOriginal() override { CompareValues(original_, original_); }

    void SwapCompared() override
    {
        if (!IsMarked()) return;
        V current = static_cast<T*>(this)->GetControlValue();
        ApplyValue(compared_, TRUE);
        compared_ = current;
    }

    const V& GetOriginalValue() const { return original_; }
    const V& GetComparedValue() const { return compared_; }

protected:
    BOOL CompareValues(const V& compared, const V& shown)
    {
        if (compared != shown) {
            SetFlag(kMarked, TRUE);
            compared_ = compared;
        } else {
            SetFlag(kMarked, FALSE);
            compared_ = V();
        }
        ApplyValue(shown, TRUE);
        return IsMarked();
    }

    void StoreItem(const CString& value) { SetItemText(value); }
    void StoreItem(char value) { SetItemChar(value); }

    V original_;
    V compared_;
};
