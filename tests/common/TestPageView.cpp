#include "tests/common/TestPageView.h"
#include "framework/CDC.h"
#include "forms/Form.h"
#include "forms/FormMessages.h"
#include "forms/Page.h"
#include "forms/Visual.h"

TestPageView::TestPageView(int width, int height)
{
    CreateEx(0, nullptr, "TestPageView", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
             CRect(0, 0, width, height), nullptr, 0);
}

TestPageView::~TestPageView()
{
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

void TestPageView::SetControls(const std::vector<Visual*>& controls)
{
    controls_ = controls;
    focus_ = pressed_ = nullptr;
    paint_.clear();
    hits_.clear();
    for (Visual* c : controls_) {
        if (!c->HasWindow()) c->RegisterKind(paint_);
        RectList rects;
        c->AddRect(rects);
        for (const CRect& r : rects) hits_.push_back({c, r});
    }
    Invalidate();
}

void TestPageView::ShowPage(Page& page)
{
    std::vector<Visual*> controls;
    page.GetControls(controls);
    SetControls(controls);
    page.CreateControls(m_hWnd);
}

void TestPageView::ShowPage(Form& form, int page)
{
    std::vector<Visual*> controls;
    form.GetPageControls(controls, page);
    SetControls(controls);
    form.SetParentWnd(m_hWnd);
    form.ShowPage(page);
}

void TestPageView::PressAt(int x, int y, UINT keyFlags)
{
    SendMessage(WM_LBUTTONDOWN, keyFlags, MAKELPARAM(x - scroll_.x, y - scroll_.y));
}

void TestPageView::ReleaseAt(int x, int y, UINT keyFlags)
{
    SendMessage(WM_LBUTTONUP, keyFlags, MAKELPARAM(x - scroll_.x, y - scroll_.y));
}

void TestPageView::KeyUp(UINT vk)
{
    SendMessage(WM_KEYUP, vk, 0xC0000001);
}

Visual* TestPageView::HitTest(int x, int y, CRect* rect) const
{
    // Edges count as inside; the first enabled control in page order wins. A hidden control is
    // never taken, even when it was hidden after the lists were built.
    for (const Hit& h : hits_) {
        if (x < h.rect.left || x > h.rect.right || y < h.rect.top || y > h.rect.bottom) continue;
        if (!h.control->IsEnabled() || !h.control->IsVisible()) continue;
        if (rect) *rect = h.rect;
        return h.control;
    }
    return nullptr;
}

void TestPageView::InvalidatePage(const CRect& pageRect, BOOL erase)
{
    CRect r = pageRect;
    r.OffsetRect(-scroll_.x, -scroll_.y);
    ::InvalidateRect(m_hWnd, &r, erase);
}

void TestPageView::SetFocusControl(Visual* control)
{
    if (!control || control == focus_) return;
    if (focus_) {
        Visual* old = focus_;
        focus_ = nullptr;
        old->NotifyState(Visual::StateFocusLost, 0);
        InvalidatePage(old->GetRect(), TRUE);
    }
    if (control->HasWindow()) {
        control->SetFocus();
        return;
    }
    focus_ = control;
    control->NotifyState(Visual::StateFocus, 0);
    InvalidatePage(control->GetRect(), FALSE);
    ::SetFocus(m_hWnd);
}

void TestPageView::Paint(CDC& dc)
{
    CRect clip;
    dc.GetClipBox(&clip);
    dc.SetViewportOrg(-scroll_.x, -scroll_.y);
    dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    for (const PaintEntry& e : paint_) {
        if (e.kind != KindText && e.kind != KindFrame && e.kind != KindCheckbox) continue;
        e.control->Draw(&dc, FALSE);
    }
    if (pressed_ && !pressed_->HasWindow()) pressed_->Draw(&dc, TRUE);
    // A hidden control keeps the focus but shows no focus rectangle.
    if (focus_ && !focus_->HasWindow() && focus_->IsVisible()) {
        CRect r = focus_->GetRect();
        ::DrawFocusRect(dc, &r);
    }
    dc.SetViewportOrg(0, 0);
}

CRect TestPageView::UpdateRect() const
{
    RECT r = {0, 0, 0, 0};
    ::GetUpdateRect(m_hWnd, &r, FALSE);
    return CRect(r);
}

LRESULT TestPageView::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_FORM_MODIFIED:
        ++modified_;
        return 0;
    case WM_COMMAND:
        if (PageHost::IsControlNotification(msg, lp)) {
            ++notifications_;
            return 0;
        }
        commands_.push_back(LOWORD(wp));
        return 0;
    case WM_ERASEBKGND: {
        RECT r;
        ::GetClientRect(m_hWnd, &r);
        ::FillRect(reinterpret_cast<HDC>(wp), &r, ::GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        Paint(dc);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        int x = short(LOWORD(lp)) + scroll_.x, y = short(HIWORD(lp)) + scroll_.y;
        CRect rect;
        Visual* hit = HitTest(x, y, &rect);
        if (!hit || hit == pressed_) return 0;
        if (pressed_) InvalidatePage(pressed_->GetRect(), TRUE);
        pressed_ = hit;
        pressedRect_ = rect;
        SetFocusControl(hit);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!pressed_) return 0;
        int x = short(LOWORD(lp)) + scroll_.x, y = short(HIWORD(lp)) + scroll_.y;
        Visual* control = pressed_;
        pressed_ = nullptr;
        if (x >= pressedRect_.left && x <= pressedRect_.right && y >= pressedRect_.top && y <= pressedRect_.bottom)
            control->OnMouse(Visual::kMouseReleased, UINT(wp), x, y, 0);
        InvalidatePage(control->GetRect(), TRUE);
        return 0;
    }
    case WM_KEYUP:
        if (focus_ && focus_->OnKey(Visual::kKeyReleased, UINT(wp), LOWORD(lp), HIWORD(lp)))
            InvalidatePage(focus_->GetRect(), TRUE);
        return 0;
    default:
        return CWnd::WindowProc(msg, wp, lp);
    }
}
