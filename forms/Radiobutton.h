// One choice of a radio group: a "BUTTON" window with the radio style that stands for one value of
// the group's field. Its page owns it; its group speaks for it to the page.
#pragma once
#include "forms/Visual.h"

class Radiogroup;

class Radiobutton : public Visual {
public:
    // Registers itself with its group.
    Radiobutton(const ControlRect& rect, const CString& caption, const CString& value, Radiogroup* group);

    BOOL Create(HWND view) override;
    void RegisterKind(PaintList& list) override;
    void AddRect(RectList& rects) override;
    void AddLayoutPrintItem(CPtrList* items) override;
    void SyncFromWindow() override;
    virtual CString GetButtonValue();

    void SetCheck(int check);
    int GetCheck() const { return check_; }
    // The user chose this button: the group selects it, once.
    void Select();
    Radiogroup* GetGroup() const { return group_; }

private:
    friend class Visual;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static WNDPROC s_previous;

    CString value_;
    int check_ = 0;
    Radiogroup* group_;
};
