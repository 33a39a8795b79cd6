/*
 * Creates the view's window, routes its painting through OnPrepareDC and OnDraw, and makes the
 * view its frame's active one when it is clicked or focused. On WM_NCDESTROY it leaves its
 * document and frame, before PostNcDestroy may delete the object.
 */
#include "framework/CView.h"
#include "framework/CFrameWnd.h"
#include "framework/CDocument.h"

BOOL CView::Create(HWND parent, UINT id, const RECT& rect)
{
    return CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

CFrameWnd* CView::GetParentFrame() const
{
    // Other windows may lie between view and frame.
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h))
        if (auto* f = dynamic_cast<CFrameWnd*>(FromHandlePermanent(h))) return f;
    return nullptr;
}

LRESULT CView::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        OnPrepareDC(&dc);
        OnDraw(&dc);
        return 0;
    }
    case WM_MOUSEACTIVATE:
    case WM_SETFOCUS:
        if (CFrameWnd* f = GetParentFrame()) f->SetActiveView(this);
        break;
    case WM_NCDESTROY:
        if (m_pDocument) m_pDocument->RemoveView(this);
        if (CFrameWnd* f = GetParentFrame())
            if (f->GetActiveView() == this) f->SetActiveView(nullptr);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

void CView::PostNcDestroy()
{
    // Nothing may touch the object after this line.
    if (m_bAutoDelete) delete this;
}
