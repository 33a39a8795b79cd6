// A group frame with a red caption on its top line; no window: the page view paints it.
#pragma once
#include "forms/Visual.h"

class Frame : public Visual {
public:
    Frame(const ControlRect& rect, const CString& caption);

    BOOL Create(HWND view) override;
    void RegisterKind(PaintList& list) override;
    // Hit only when it has events and is visible.
    void AddRect(RectList& rects) override;
    // Paints only while visible.
    void Draw(CDC* dc, BOOL pressed) override;
    void AddLayoutPrintItem(CPtrList* items) override;
};
