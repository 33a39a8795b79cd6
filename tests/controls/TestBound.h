// A bound control of the tests' own: it shows any text but "bad", remembers what it shows and
// what it was told it cannot offer, and can be changed as a user would.
#pragma once
#include "forms/VisualData.h"

class TestBound : public VisualData<TestBound> {
public:
    explicit TestBound(DataItem* item, ControlRect rect = ControlRect{100, 40, 50, 20})
        : VisualData(rect, "bound", item)
    {
    }
    BOOL Create(HWND) override
    {
        FireShownAtCreation();
        return FALSE;
    }
    void RegisterKind(PaintList&) override {}
    void AddRect(RectList&) override {}

    BOOL SetControlValue(const CString& v)
    {
        if (v == "bad") return FALSE;
        shown = v;
        return TRUE;
    }
    CString GetControlValue() { return shown; }
    BOOL TakeUnofferedValue(const CString& v)
    {
        unoffered = v;
        return TRUE;
    }
    void UserTypes(const CString& v)
    {
        shown = v;
        SetItemText(v);
        ValueChanged(FALSE);
    }

    CString shown;
    CString unoffered;
};
