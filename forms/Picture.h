// A bitmap from the program's picture folder, stretched over a STATIC window; a disabled picture,
// or one whose bitmap did not load, shows a black rectangle.
#pragma once
#include "forms/Visual.h"

class CDib;

class Picture : public Visual {
public:
    // picture: from the form's cache, not owned; may be null. The caption is its file name.
    Picture(const ControlRect& rect, const CString& caption, CDib* picture);

    BOOL Create(HWND view) override;
    BOOL Enable(BOOL enable) override;
    void RegisterKind(PaintList& list) override;
    void AddRect(RectList& rects) override;

    CDib* GetPicture() const { return picture_; }

private:
    friend class Visual;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // TRUE when it painted the bitmap.
    BOOL OnPaint(HWND hwnd);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static WNDPROC s_previous;

    CDib* picture_;
};
