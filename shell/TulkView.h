// The page view: a scroll view that shows the document's current form page.
#pragma once
#include "framework/CScrollView.h"

class TulkDoc;

class TulkView : public CScrollView {
public:
    TulkDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint) override;
    void OnDraw(CDC* dc) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};
