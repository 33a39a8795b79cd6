/*
 * Shows a caption by painting it on the page, without a window of its own, so Create reports the
 * showing itself and returns FALSE.
 */
#include "forms/Text.h"
#include "framework/CDC.h"

Text::Text(const ControlRect& rect, const CString& caption) : Visual(rect, caption)
{
}

BOOL Text::Create(HWND)
{
    FireShownAtCreation();
    return FALSE;
}

void Text::RegisterKind(PaintList& list)
{
    list.push_back({this, KindText});
}

void Text::AddRect(RectList& rects)
{
    if (HasFlag(kHasEvents | kVisible)) rects.push_back(GetRect());
}

void Text::Draw(CDC* dc, BOOL)
{
    if (!dc || !IsVisible()) return;
    CRect r = GetRect();
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the next letter.
    dc->DrawText(caption_, &r, DT_NOPREFIX);
}

void Text::AddLayoutPrintItem(CPtrList* items)
{
    AddPrintItem(items, GetRect(), KindText, caption_);
}
