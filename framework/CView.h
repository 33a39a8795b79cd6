// A child window that shows its document.
#pragma once
#include "framework/CWnd.h"
#include "framework/CDC.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0); }
    virtual void OnUpdate(CView* sender, LPARAM hint) { Invalidate(); }
    virtual void OnDraw(CDC* dc) {}
    virtual void OnPrepareDC(CDC* dc) {}
    // Creates the view's window as a child of parent.
    virtual BOOL Create(HWND parent, UINT id, const RECT& rect);

    CDocument* m_pDocument = nullptr;
    // The view is deleted with its window (set by the splitter that made the window).
    BOOL m_bAutoDelete = FALSE;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void PostNcDestroy() override;
};
