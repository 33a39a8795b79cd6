/*
 * Shows the document's current form page in a scrolling window and routes the window's messages.
 * OnUpdate fetches the page's controls from the document, and SetPageControls turns them into a
 * paint list for OnDraw and hit lists for the mouse. Control rectangles are in page coordinates,
 * so the scroll position is subtracted to reach the window and added to come back. The control
 * pointers belong to the document's form and must be dropped through ForgetPageControls before
 * that form goes. A timer checks the link and has the document disconnect when it is lost.
 */
#include "shell/TulkView.h"
#include <windowsx.h>
#include "shell/TulkDoc.h"
#include "forms/FormMessages.h"
#include "forms/Visual.h"
#include "framework/AfxIds.h"
#include "framework/CPrintInfo.h"
#include "link/Comm.h"
#include "res/resource.h"

namespace {
// "&Koppla ner": the document's command that ends the link.
const UINT kDisconnectCommand = 32787;
}

// Read when OnInitialUpdate starts the timer; a later change does not reach a timer already
// running.
UINT TulkView::KeepAlivePeriodMs = 3000;

TulkView::TulkView() : frameBrush(RGB(0, 0, 0))
{
    marker.LoadBitmap(IDB_MARKER);
    OnCmd(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(); });
    OnCmd(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

TulkView::~TulkView() = default;

TulkDoc* TulkView::GetDocument() const
{
    return dynamic_cast<TulkDoc*>(CView::GetDocument());
}

BOOL TulkView::ShowsForm() const
{
    // No document counts as no form, which OnDraw and OnEraseBkgnd rely on for an empty view.
    TulkDoc* doc = GetDocument();
    return doc && doc->HasForm();
}


// A repeated initial update does not add a second timer, because SetTimer with the same window and
// id replaces the first.
void TulkView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    // Never killed: it lives as long as the view.
    ::SetTimer(m_hWnd, kKeepAliveTimer, KeepAlivePeriodMs, nullptr);
}

void TulkView::OnUpdate(CView* sender, LPARAM hint)
{
    TulkDoc* doc = GetDocument();
    // The sizes come before the scrolling so that the position is set against the new page's
    // extent. Without a document the extent is 0 by 0 and the control list stays empty.
    SetScrollSizes(MM_TEXT, doc ? doc->GetCurrentPageSize() : CSize(0, 0), scrollPage, scrollLine);
    // Each update goes back to the top left corner, also when the page is the same as before.
    ScrollToPosition(CPoint(0, 0));
    std::vector<Visual*> controls;
    if (doc) doc->GetPageControls(doc->GetCurrentPage(), controls);
    SetPageControls(controls);
    CScrollView::OnUpdate(sender, hint);
}

void TulkView::SetPageControls(const std::vector<Visual*>& controls)
{
    // The old pointers are dropped without a StateFocusLost to the control that had the focus.
    // They must go before the new lists are built, since OnDraw uses both focused and pressed.
    focused = nullptr;
    pressed = HitRecord();
    pageControls = controls;
    paintList.clear();
    // On a page change the new page's windows do not exist yet, so every control registers;
    // painting draws only the windowless kinds.
    for (Visual* c : pageControls)
        if (!c->HasWindow()) c->RegisterKind(paintList);
    BuildHitLists();
}

void TulkView::ForgetPageControls()
{
    SetPageControls({});
    if (m_hWnd) Invalidate(TRUE);
}

void TulkView::RedrawPage()
{
    if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TulkView::BuildHitLists()
{
    hitLists.Build(pageControls);
}

// Takes page coordinates; the mouse handlers add the scroll position to the window point first.
void TulkView::HitTest(std::vector<HitRecord>& out, int x, int y) const
{
    hitLists.HitTest(out, x, y);
}

void TulkView::InvalidatePage(const CRect& pageRect, BOOL erase)
{
    if (!m_hWnd) return;
    CRect r = pageRect;
    CPoint pos = GetScrollPosition();
    // With the view scrolled 30 to the right, a control at page x 100 is on screen at 70.
    r.OffsetRect(-pos.x, -pos.y);
    ::InvalidateRect(m_hWnd, &r, erase);
}

// ---- painting ---------------------------------------------------------------------------

void TulkView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CScrollView::OnPrepareDC(dc, info);
    if (dc->IsPrinting()) {
        // Decides whether another sheet follows: endPage is one past the last page, so with
        // endPage 3 the job goes on at nextPage 2 and stops at 3. The return keeps printer metrics
        // out of the screen sizes.
        if (info) info->m_bContinuePrinting = nextPage < endPage;
        return;
    }
    // Zero means not measured yet. If the metrics cannot be read it stays zero and the next
    // prepared DC tries again.
    if (screenCharWidth == 0) {
        TEXTMETRICA tm = {};
        if (::GetTextMetricsA(*dc, &tm)) {
            screenCharWidth = tm.tmAveCharWidth;
            screenLineHeight = tm.tmHeight;
        }
    }
}

void TulkView::MeasureScreen()
{
    if (screenCharWidth != 0) return;
    // Without a window of its own yet the view measures the screen's DC, which it would paint with.
    CClientDC dc(m_hWnd);
    // Goes through the same preparation as painting, so the font measured is the one the view's
    // screen DC has.
    OnPrepareDC(&dc);
}

void TulkView::OnDraw(CDC* dc)
{
    if (dc->IsPrinting() || !ShowsForm()) return;
    dc->SetBkColor(::GetSysColor(COLOR_BTNFACE));
    CRect clip;
    int region = dc->GetClipBox(&clip);
    // An empty or failed clip box cannot be used to leave controls out, so then the whole list is
    // drawn.
    bool clipped = region != NULLREGION && region != ERROR;
    for (const PaintEntry& e : paintList) {
        if (e.kind != KindText && e.kind != KindFrame && e.kind != KindCheckbox) continue;
        if (clipped) {
            // The clip box and the control rectangles are both in page coordinates. Touching edges
            // count as overlap: a control with right 50 is still drawn when the clip starts at 50.
            CRect r = e.control->GetRect();
            if (r.right < clip.left || r.left > clip.right || r.bottom < clip.top || r.top > clip.bottom) continue;
        }
        e.control->Draw(dc, FALSE);
    }
    // Drawn a second time, over its normal look from the loop, so the pressed look wins.
    if (pressed.control && !pressed.control->HasWindow()) pressed.control->Draw(dc, TRUE);
    // A control hidden while it had the focus shows no focus rectangle where nothing is drawn.
    if (focused && !focused->HasWindow() && focused->IsVisible()) {
        CRect r = focused->GetRect();
        ::DrawFocusRect(*dc, &r);
    }
    // Last, so that the markers lie on top of the controls.
    DrawMarkers(dc);
}

void TulkView::GetMarkPoints(std::vector<CPoint>& out) const
{
    if (TulkDoc* doc = GetDocument()) doc->GetMarkPoints(out);
}

void TulkView::DrawMarkers(CDC* dc)
{
    if (!marker.IsValid()) return;
    std::vector<CPoint> points;
    GetMarkPoints(points);
    if (points.empty()) return;
    // The bitmap's own size places it: 8 wide, for a control at x 100, it covers x 92 to 99.
    BITMAP bm = {};
    ::GetObjectA(marker, sizeof bm, &bm);
    CMemDC mem(*dc);
    HGDIOBJ old = mem.SelectObject(marker);
    // The marker's top-right corner on the control's top-left one.
    for (const CPoint& p : points) dc->BitBlt(p.x - bm.bmWidth, p.y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before that is destroyed, as it is used again at the
    // next paint.
    mem.SelectObject(old);
}

BOOL TulkView::OnEraseBkgnd(HDC dc)
{
    CRect clip;
    ::GetClipBox(dc, &clip);
    // System colour brushes are shared and must not be deleted; putting the old brush back is
    // enough. The form colour is the same one OnDraw sets behind the text.
    HGDIOBJ old = ::SelectObject(dc, ::GetSysColorBrush(ShowsForm() ? COLOR_BTNFACE : COLOR_APPWORKSPACE));
    ::PatBlt(dc, clip.left, clip.top, clip.Width(), clip.Height(), PATCOPY);
    ::SelectObject(dc, old);
    // Tells Windows the background is done, so it is not erased again.
    return TRUE;
}

void TulkView::OnSize(int cx, int cy)
{
    // Taken by the scroll sizes at the next update.
    scrollPage = CSize(cx * 3 / 4, cy * 3 / 4);
    // A window 800 wide scrolls by 80 a line and 600 a page.
    scrollLine = CSize(cx / 10, cy / 10);
}

// ---- timer, modified flag, commands -----------------------------------------------------

void TulkView::OnTimer(UINT id)
{
    // The id is not looked at here, because WindowProc passes on only the keep-alive timer.
    if (!theComm.KeepAlive()) OnLinkLost();
}

// Takes the same way as the user's disconnect command, so the document ends the link in one place.
void TulkView::OnLinkLost()
{
    if (TulkDoc* doc = GetDocument()) doc->OnCmdMsg(kDisconnectCommand, CmdCode::Command, nullptr);
}

BOOL TulkView::OnCommand(WPARAM wp, LPARAM lp)
{
    // The form controls' notifications (all with id 0) are never commands.
    if (PageHost::IsControlNotification(WM_COMMAND, lp)) return TRUE;
    // Only the command id is passed on; the notification code in the high word is dropped.
    return OnCmdMsg(LOWORD(wp), CmdCode::Command, nullptr);
}

void TulkView::OnFilePrint()
{
    CView::OnFilePrint();
}

void TulkView::OnFilePrintPreview()
{
    MeasureScreen();
}

LRESULT TulkView::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // Read as signed values, since a captured drag can leave the window: -5 taken with LOWORD
    // would be 65531. The point means something only for the mouse messages.
    CPoint p(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    switch (msg) {
    case WM_FORM_MODIFIED:
        if (TulkDoc* doc = GetDocument()) doc->SetModifiedFlag(TRUE);
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wp));
    case WM_SIZE: {
        // The scroll view handles the new size first; OnSize then only stores the steps for the
        // next update.
        LRESULT r = CScrollView::WindowProc(msg, wp, lp);
        OnSize(LOWORD(lp), HIWORD(lp));
        return r;
    }
    case WM_TIMER:
        // Timers with other ids go on to the base class.
        if (wp != kKeepAliveTimer) break;
        OnTimer(UINT(wp));
        return 0;
    case WM_LBUTTONDOWN:
        if (!ShowsForm()) break;
        OnLButtonDown(UINT(wp), p);
        return 0;
    case WM_LBUTTONUP:
        // FALSE means there was neither a pan nor a pressed control, and the base class gets the
        // message.
        if (!OnLButtonUp(UINT(wp), p)) break;
        return 0;
    case WM_MOUSEMOVE:
        if (!OnMouseMove(p)) break;
        return 0;
    case WM_KEYUP:
        // The low word of lp is the repeat count and the high word holds the key flags.
        OnKeyUp(UINT(wp), LOWORD(lp), HIWORD(lp));
        return 0;
    default:
        break;
    }
    return CScrollView::WindowProc(msg, wp, lp);
}
