/*
 * Drives a real page view by sending it window messages and records what comes back. Callers give
 * page coordinates, which are turned into client ones by the current scroll position. WindowProc
 * counts modifications, notifications and commands on their way to TulkView, which still handles
 * each message.
 */
#include "tests/common/TestPageView.h"
#include "forms/Form.h"
#include "forms/FormMessages.h"
#include "forms/Page.h"
#include "forms/PageHost.h"
#include "forms/Visual.h"

TestPageView::TestPageView(int width, int height)
{
    CreateEx(0, nullptr, "TestPageView", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
             CRect(0, 0, width, height), nullptr, 0);
}

void TestPageView::SetScrollPosition(CPoint p)
{
    if (GetTotalSize().cx < 10000) SetScrollSizes(MM_TEXT, CSize(10000, 10000));
    ScrollToPosition(p);
}

TestPageView::~TestPageView()
{
    // Destroyed here, while the counters WindowProc writes to still exist; the base destructor
    // would be too late for that.
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

void TestPageView::SetControls(const std::vector<Visual*>& controls)
{
    SetPageControls(controls);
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
    // The parent must be set first, since ShowPage is given a page number but no window.
    form.SetParentWnd(m_hWnd);
    form.ShowPage(page);
}

void TestPageView::PressAt(int x, int y, UINT keyFlags)
{
    CPoint pos = GetScrollPosition();
    // Page x 300 in a view scrolled by 100 is sent as 200. SendMessage returns after the press has
    // been handled.
    SendMessage(WM_LBUTTONDOWN, keyFlags, MAKELPARAM(x - pos.x, y - pos.y));
}

void TestPageView::ReleaseAt(int x, int y, UINT keyFlags)
{
    CPoint pos = GetScrollPosition();
    SendMessage(WM_LBUTTONUP, keyFlags, MAKELPARAM(x - pos.x, y - pos.y));
}

void TestPageView::KeyUp(UINT vk)
{
    SendMessage(WM_KEYUP, vk, 0xC0000001);
}

void TestPageView::Paint(CDC& dc)
{
    // Restoring the saved state hands the caller's context back without the origin and drawing
    // settings made here.
    int saved = dc.SaveDC();
    OnPrepareDC(&dc);
    OnDraw(&dc);
    dc.RestoreDC(saved);
}

void TestPageView::GetMarkPoints(std::vector<CPoint>& out) const
{
    for (Visual* c : GetPageControls())
        if (c->IsMarked()) out.push_back(c->GetRect().TopLeft());
}

CRect TestPageView::UpdateRect() const
{
    RECT r = {0, 0, 0, 0};
    ::GetUpdateRect(m_hWnd, &r, FALSE);
    // FALSE leaves the background unerased, and asking does not validate the region, so a test may
    // ask repeatedly.
    return CRect(r);
}

LRESULT TestPageView::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_FORM_MODIFIED) ++modified_;
    if (msg == WM_COMMAND) {
        if (PageHost::IsControlNotification(msg, lp))
            ++notifications_;
        else
            commands_.push_back(LOWORD(wp));
    }
    return TulkView::WindowProc(msg, wp, lp);
}
