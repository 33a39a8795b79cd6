// A push button that exists for the form's events: a click or the space bar fires event 49.
#pragma once
#include "forms/Visual.h"

class Button : public Visual {
public:
    Button(const ControlRect& rect, const CString& caption);

    BOOL Create(HWND view) override;
    void RegisterKind(PaintList& list) override;
    void AddRect(RectList& rects) override;

private:
    friend class Visual;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static WNDPROC s_previous;
};
