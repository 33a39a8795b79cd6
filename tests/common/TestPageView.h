// A plain window that plays the page view's part for control tests: it is the parent of the
// controls' windows and their PageHost (scroll position), keeps the paint list and hit rectangles,
// paints windowless controls, routes mouse and key releases to them, gives them its simulated
// focus, and counts WM_FORM_MODIFIED. Driven by messages; nothing depends on a window manager.
#pragma once
#include <vector>
#include "framework/CWnd.h"
#include "framework/CDC.h"
#include "forms/PageHost.h"
#include "forms/PaintList.h"

class Visual;
class Page;
class Form;

class TestPageView : public CWnd, public PageHost {
public:
    TestPageView(int width = 640, int height = 480);
    ~TestPageView() override;

    CPoint GetScrollPosition() const override { return scroll_; }
    void SetScrollPosition(CPoint p) { scroll_ = p; }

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
    void SetFocusControl(Visual* control);
    Visual* GetFocusControl() const { return focus_; }

    // Paints the page into a device context (page coordinates moved by the scroll position).
    void Paint(CDC& dc);
    // The update region's bounding box in client coordinates; empty when nothing is invalid.
    CRect UpdateRect() const;
    void Validate() const { ::ValidateRect(m_hWnd, nullptr); }

    int ModifiedCount() const { return modified_; }
    // Commands taken as menu commands (WM_COMMAND not from a child control).
    const std::vector<UINT>& Commands() const { return commands_; }
    int Notifications() const { return notifications_; }
    const PaintList& GetPaintList() const { return paint_; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct Hit {
        Visual* control;
        CRect rect;
    };
    Visual* HitTest(int x, int y, CRect* rect) const;
    void InvalidatePage(const CRect& pageRect, BOOL erase);

    CPoint scroll_;
    std::vector<Visual*> controls_;
    PaintList paint_;
    std::vector<Hit> hits_;
    Visual* focus_ = nullptr;
    Visual* pressed_ = nullptr;
    CRect pressedRect_;
    int modified_ = 0;
    int notifications_ = 0;
    std::vector<UINT> commands_;
};
