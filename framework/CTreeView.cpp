/*
 * Create makes a tree control as the view's window, and WindowProc keeps CView's OnDraw path from
 * painting over it.
 */
#include "framework/CTreeView.h"

BOOL CTreeView::Create(HWND parent, UINT id, const RECT& rect)
{
    return CreateEx(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TreeStyle(), rect, parent, id);
}

LRESULT CTreeView::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The control paints itself.
    if (msg == WM_PAINT) return DefWindowProc(msg, wp, lp);
    return CView::WindowProc(msg, wp, lp);
}
