// The real page view (TulkView) in a window of its own, without a document, for the control
// tests: it is the parent of the controls' windows and their PageHost, keeps the paint list and
// the hit lists, paints windowless controls, routes mouse and key releases to them, gives them its
// simulated focus, and counts WM_FORM_MODIFIED. Driven by messages; no window manager needed.
#pragma once
#include <vector>
#include "shell/TulkView.h"
#include "framework/CDC.h"

class Visual;
class Page;
class Form;

class TestPageView : public TulkView {
public:
    TestPageView(int width = 640, int height = 480);
    ~TestPageView() override;

    // Scrolls the view; the page is made large enough for any position a test takes.
    void SetScrollPosition(CPoint p);

    // As the view's update does before a page's windows exist: every control without a window
    // registers for painting, and the hit rectangles are collected in page order.
    void SetControls(const std::vector<Visual*>& controls);
    // Update, then create the page's windows in this view.
    void ShowPage(Page& page);
    void ShowPage(Form& form, int page);

    // Mouse press and release at a page point, as the view receives them.
    void PressAt(int x, int y, UINT keyFlags = MK_LBUTTON);
    void ReleaseAt(int x, int y, UINT keyFlags = 0);
    void ClickAt(int x, int y) { PressAt(x, y); ReleaseAt(x, y, 0); }
    void KeyUp(UINT vk);

    // Paints the page into a device context, as the view paints its window.
    void Paint(CDC& dc);
    // The update region's bounding box in client coordinates; empty when nothing is invalid.
    CRect UpdateRect() const;
    void Validate() const { ::ValidateRect(m_hWnd, nullptr); }

    int ModifiedCount() const { return modified_; }
    // Commands taken as menu commands (WM_COMMAND not from a child control).
    const std::vector<UINT>& Commands() const { return commands_; }
    int Notifications() const { return notifications_; }

protected:
    BOOL ShowsForm() const override { return TRUE; }
    // Without a document the view marks every differing control, as a comparison shows them.
    void GetMarkPoints(std::vector<CPoint>& out) const override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    int modified_ = 0;
    int notifications_ = 0;
    std::vector<UINT> commands_;
};
