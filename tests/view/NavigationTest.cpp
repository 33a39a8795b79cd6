// Moving around the sample's pages in the program's window: Tab and Shift+Tab through the
// controls, scrolling a control into sight, clicks on the painted check boxes, and what a page
// change and a resize do to the view.
#include "tests/view/ViewFrame.h"
#include "forms/CheckboxCH.h"
#include "forms/TabOrder.h"
#include "forms/Visual.h"

namespace {
const UINT kNextControl = 32793, kPrevControl = 32794, kNextPage = 32776;
const int kSections = 1, kCommunication = 3;
}

class Navigation : public ViewFrame {
protected:
    // The control that has the focus: the view's simulated one while the view has the keyboard,
    // else the control whose window has it.
    Visual* Focused() const
    {
        HWND focus = ::GetFocus();
        if (focus == view_->m_hWnd) return view_->GetFocusControl();
        for (Visual* c : theTabOrder)
            if (c->HasWindow() && c->GetHwnd() == focus) return c;
        return nullptr;
    }
    void Tab(BOOL backward = FALSE)
    {
        frame_->ExecuteCommand(backward ? kPrevControl : kNextControl);
        Pump();
    }
    Visual* ByCaption(const char* caption) const
    {
        for (Visual* c : Controls())
            if (c->GetCaption() == caption) return c;
        return nullptr;
    }
    CheckboxCH* Box(int i) const { return dynamic_cast<CheckboxCH*>(Checkboxes().at(size_t(i))); }
};

TEST_F(Navigation, TabWalksTheControlsInCreationOrderAndWraps)
{
    LoadSample();
    ShowPage(kSections);
    // Per row: the painted check box, the list box, the edit box.
    ASSERT_EQ(12u, theTabOrder.size());
    std::vector<Visual*> seen;
    for (int i = 0; i < 13; ++i) {
        Tab();
        seen.push_back(Focused());
    }
    std::vector<Visual*> expected(theTabOrder);
    expected.push_back(theTabOrder[0]);
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(Box(0), view_->GetFocusControl()) << "the check box has the view's own focus";

    Tab(TRUE);
    EXPECT_EQ(theTabOrder.back(), Focused()) << "back from the first: the last";
}

TEST_F(Navigation, ShiftTabWithoutAFocusedControlStartsAtTheLast)
{
    LoadSample();
    ShowPage(kSections);
    Tab(TRUE);
    EXPECT_EQ(theTabOrder.back(), Focused());
}

TEST_F(Navigation, DisabledAndHiddenControlsArePassedOver)
{
    LoadSample();
    ShowPage(kSections);
    // Section 2 not in use: its list box and edit box are disabled by the template's events.
    CheckboxCH* second = Box(1);
    CRect square = second->GetCheckRect();
    Click(CPoint(square.left + 6, square.top + 6));
    ASSERT_EQ(0, second->GetState());
    ASSERT_EQ(second, view_->GetFocusControl());
    Tab();
    EXPECT_EQ(Box(2), Focused());
    Tab(TRUE);
    EXPECT_EQ(second, Focused());

    // "Kommunikation": the number fields stay hidden while the transfer is off. Tab goes from the
    // check box to the first field that can be seen, and on again.
    ShowPage(kCommunication);
    Visual* transfer = Checkboxes().at(0);
    Visual* ohm = ByCaption("Linjemotst\xE5nd");
    ASSERT_NE(nullptr, ohm);
    ASSERT_FALSE(ByCaption("Telefonnummer")->IsVisible());
    Tab();
    EXPECT_EQ(transfer, Focused());
    Tab();
    EXPECT_EQ(ohm, Focused());
    Tab();
    EXPECT_NE(ohm, Focused()) << "the walk does not stick";
}

TEST_F(Navigation, TheFocusedControlIsScrolledIntoSight)
{
    LoadSample();
    ShowPage(kSections);
    SizeFrame(330, 200);
    CRect client;
    view_->GetClientRect(&client);
    ASSERT_LT(client.Width(), doc_->GetCurrentPageSize().cx);
    ASSERT_LT(client.Height(), doc_->GetCurrentPageSize().cy);

    Tab(TRUE);  // the last edit box, bottom right
    Visual* last = theTabOrder.back();
    CRect r;
    ::GetWindowRect(last->GetHwnd(), &r);
    ::MapWindowPoints(nullptr, view_->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_GT(view_->GetScrollPosition().x, 0);
    EXPECT_GT(view_->GetScrollPosition().y, 0);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;

    CPoint before = view_->GetScrollPosition();
    view_->EnsureVisible(last);
    EXPECT_EQ(before, view_->GetScrollPosition()) << "wholly in sight: nothing moves";

    Tab();  // wrapped to the first check box, top left: scrolled back
    EXPECT_EQ(Box(0), Focused());
    CRect box = Box(0)->GetRect();
    CPoint pos = view_->GetScrollPosition();
    EXPECT_LE(pos.x, box.left);
    EXPECT_LE(pos.y, box.top);
}

TEST_F(Navigation, ClicksOnTheCheckSquaresReachTheirBoxes)
{
    LoadSample();
    ShowPage(kSections);
    EXPECT_FALSE(doc_->IsModified());
    std::vector<Visual*> boxes = Checkboxes();
    ASSERT_EQ(4u, boxes.size());
    // Around each square: the hit rectangle is the square less its outer pixel, edges included.
    struct { int dx, dy; bool hits; } points[] = {
        {6, 6, true}, {1, 1, true}, {12, 12, true}, {1, 12, true}, {0, 6, false}, {6, 0, false}, {13, 6, false}, {6, 13, false},
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto* box = dynamic_cast<CheckboxCH*>(boxes[i]);
        CRect square = box->GetCheckRect();
        for (auto& p : points) {
            int before = box->GetState();
            Click(CPoint(square.left + p.dx, square.top + p.dy));
            EXPECT_EQ(p.hits, before != box->GetState()) << "box " << i << " at +" << p.dx << ",+" << p.dy;
            EXPECT_FALSE(view_->IsPanning());
        }
    }
    EXPECT_TRUE(doc_->IsModified()) << "the first change marks the document";
}

TEST_F(Navigation, APageChangeForgetsTheFocusAndShowsTheTopLeftCorner)
{
    LoadSample();
    ShowPage(kSections);
    SizeFrame(330, 200);
    Tab();
    ASSERT_NE(nullptr, view_->GetFocusControl());
    view_->ScrollToPosition(CPoint(30, 40));
    frame_->ExecuteCommand(kNextPage);
    Pump();
    EXPECT_EQ(2, doc_->GetCurrentPage());
    EXPECT_EQ(nullptr, view_->GetFocusControl());
    EXPECT_EQ(CPoint(0, 0), view_->GetScrollPosition());
    EXPECT_EQ(doc_->GetCurrentPageSize(), view_->GetTotalSize());
}

TEST_F(ViewFrame, ResizingSetsTheScrollStepsForTheNextUpdate)
{
    SizeFrame(640, 480);
    CRect client;
    view_->GetClientRect(&client);
    EXPECT_EQ(CSize(client.Width() * 3 / 4, client.Height() * 3 / 4), view_->GetScrollPageSize());
    EXPECT_EQ(CSize(client.Width() / 10, client.Height() / 10), view_->GetScrollLineSize());
}

TEST_F(ViewFrame, TheScreensCharacterSizeIsMeasuredForPrintingAndPrinterDCsGetNoScreenPainting)
{
    LoadSample();
    view_->UpdateWindow();
    TEXTMETRICA tm = {};
    HDC screen = ::GetDC(view_->m_hWnd);
    ::GetTextMetricsA(screen, &tm);
    ::ReleaseDC(view_->m_hWnd, screen);
    EXPECT_EQ(tm.tmAveCharWidth, view_->GetScreenCharWidth());
    EXPECT_EQ(tm.tmHeight, view_->GetScreenLineHeight());

    screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 50, 50);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::SetPixel(mem, 10, 10, RGB(1, 2, 3));
    CDC printer(mem);
    printer.m_bPrinting = true;
    view_->OnPrepareDC(&printer);
    view_->OnDraw(&printer);
    EXPECT_EQ(RGB(1, 2, 3), ::GetPixel(mem, 10, 10));
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
}
