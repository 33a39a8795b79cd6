/*
 * Paints an etched group box and its caption straight onto the page's device context.
 */
#include "forms/Frame.h"
#include "framework/CDC.h"

Frame::Frame(const ControlRect& rect, const CString& caption) : Visual(rect, caption)
{
}

BOOL Frame::Create(HWND)
{
    FireShownAtCreation();
    // FALSE because no window was made.
    return FALSE;
}

void Frame::RegisterKind(PaintList& list)
{
    list.push_back({this, KindFrame});
}

void Frame::AddRect(RectList& rects)
{
    if (HasFlag(kHasEvents | kVisible)) rects.push_back(GetRect());
}

void Frame::Draw(CDC* dc, BOOL)
{
    if (!dc || !IsVisible()) return;
    CRect r = GetRect();
    // Leaves 8 pixels above the line for the caption: a frame with top 100 has its edge at 108 and
    // its text from 100.
    r.top += 8;
    dc->DrawEdge(&r, EDGE_ETCHED, BF_RECT);
    if (caption_.IsEmpty()) return;
    COLORREF previous = dc->SetTextColor(RGB(255, 0, 0));
    CSize extent = dc->GetTextExtent(caption_);
    // Covers the 2-pixel line behind the caption, 2 pixels beyond the text on either side.
    dc->FillSolidRect(CRect(r.left + 7, r.top, r.left + 7 + extent.cx + 4, r.top + 2), ::GetSysColor(COLOR_BTNFACE));
    CRect text(r.left + 9, r.top - 8, r.right, r.bottom);
    dc->DrawText(caption_, &text, DT_NOPREFIX);
    dc->SetTextColor(previous);
}

void Frame::AddLayoutPrintItem(CPtrList* items)
{
    AddPrintItem(items, GetRect(), KindFrame, caption_);
}
