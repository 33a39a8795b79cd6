#include "shell/TulkView.h"
#include "shell/TulkDoc.h"
#include "forms/FormMessages.h"

TulkDoc* TulkView::GetDocument() const
{
    return dynamic_cast<TulkDoc*>(CView::GetDocument());
}

void TulkView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
}

void TulkView::OnUpdate(CView* sender, LPARAM hint)
{
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    ScrollToPosition(CPoint(0, 0));
    CScrollView::OnUpdate(sender, hint);
}

void TulkView::OnDraw(CDC*)
{
}

LRESULT TulkView::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_FORM_MODIFIED) {
        if (TulkDoc* doc = GetDocument()) doc->SetModifiedFlag(TRUE);
        return 0;
    }
    return CScrollView::WindowProc(msg, wp, lp);
}
