// The page view's routing of the mouse and the keyboard, its pressed look, panning, painting by
// kind and clip, and difference markers, on controls placed where each case needs them. The view
// here is the real one in a window of its own, without a document.
#include <gtest/gtest.h>
#include <memory>
#include "forms/Button.h"
#include "forms/CDataMap.h"
#include "forms/CheckboxCH.h"
#include "forms/Events.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/PaintedPage.h"
#include "tests/view/RectControl.h"

namespace {
class ViewInput : public ::testing::Test {
protected:
    ViewInput()
    {
        // Rows of 26 pixels one under the other, a disabled and a hidden control over a tall frame,
        // and a frame that is last in page order so that everything before it wins.
        disabled.Enable(FALSE);
        hidden.Show(FALSE);
        view.SetControls({&upper, &lower, &disabled, &hidden, &frame});
        view.Validate();
    }
    ~ViewInput() override { theEvents.RemoveAll(); }

    RectControl upper{CRect(20, 20, 120, 46)};
    RectControl lower{CRect(20, 47, 120, 73)};
    RectControl disabled{CRect(200, 20, 260, 40)};
    RectControl hidden{CRect(200, 60, 260, 80)};
    RectControl frame{std::vector<CRect>{CRect(10, 10, 300, 300)}, KindFrame};
    TestPageView view;
};
}

TEST_F(ViewInput, ClicksReachTheEarliestEnabledVisibleControlUnderThePoint)
{
    struct { int x, y; RectControl* control; } cases[] = {
        {20, 20, &upper},   {120, 46, &upper},  {70, 46, &upper},   // the bottom row of a 26-pixel row
        {70, 47, &lower},   {120, 73, &lower},  {121, 50, &frame},  // beside a row: the frame under it
        {230, 30, &frame},  {230, 70, &frame},                      // disabled and hidden never block
        {10, 300, &frame},  {400, 400, nullptr}, {9, 9, nullptr},   // nothing: panning
    };
    RectControl* all[] = {&upper, &lower, &disabled, &hidden, &frame};
    for (auto& c : cases) {
        for (RectControl* r : all) r->clicks = 0;
        view.ClickAt(c.x, c.y);
        for (RectControl* r : all) EXPECT_EQ(r == c.control ? 1 : 0, r->clicks) << c.x << "," << c.y;
        if (c.control) {
            EXPECT_EQ(CPoint(c.x, c.y), c.control->lastClick);
        }
        EXPECT_FALSE(view.IsPanning());
    }
}

TEST_F(ViewInput, AReleaseOutsideThePressedRectangleOnlyRepaints)
{
    view.PressAt(50, 30);
    EXPECT_EQ(&upper, view.GetPressedControl());
    EXPECT_EQ(nullptr, ::GetCapture()) << "a pressed control does not capture the mouse";
    PaintedPage painted(view);
    EXPECT_EQ(1, upper.pressedDraws) << "drawn again pressed";
    view.Validate();
    view.ReleaseAt(50, 60);
    EXPECT_EQ(0, upper.clicks);
    EXPECT_EQ(0, lower.clicks);
    EXPECT_EQ(nullptr, view.GetPressedControl());
    EXPECT_EQ(CRect(20, 20, 120, 46), view.UpdateRect());
}

TEST_F(ViewInput, APressWhoseReleaseWasLostStaysUntilTheNextRelease)
{
    view.PressAt(50, 30);  // released outside the view: the view never hears of it
    upper.states.clear();
    view.PressAt(60, 30);
    EXPECT_TRUE(upper.states.empty()) << "the same control pressed again changes nothing";
    view.ReleaseAt(60, 30);
    EXPECT_EQ(1, upper.clicks);
}

TEST_F(ViewInput, PressingAnotherControlRepaintsTheOneFirstPressed)
{
    view.PressAt(50, 30);
    view.Validate();
    view.PressAt(50, 60);
    EXPECT_EQ(&lower, view.GetPressedControl());
    CRect dirty = view.UpdateRect();
    EXPECT_LE(dirty.top, 20);
    EXPECT_GE(dirty.bottom, 73);
}

TEST_F(ViewInput, TheSimulatedFocusMovesAndKeyReleasesFollowIt)
{
    view.ClickAt(50, 30);
    EXPECT_EQ(&upper, view.GetFocusControl());
    EXPECT_EQ(view.m_hWnd, ::GetFocus());
    EXPECT_EQ((std::vector<int>{Visual::StateFocus}), upper.states);
    view.ClickAt(50, 60);
    EXPECT_EQ((std::vector<int>{Visual::StateFocus, Visual::StateFocusLost}), upper.states);
    EXPECT_EQ((std::vector<int>{Visual::StateFocus}), lower.states);
    view.Validate();
    view.KeyUp(VK_SPACE);
    EXPECT_EQ((std::vector<UINT>{VK_SPACE}), lower.keys);
    EXPECT_TRUE(upper.keys.empty());
    EXPECT_EQ(CRect(20, 47, 120, 73), view.UpdateRect()) << "a handled key repaints the control";

    // A control with a window takes the real focus; the simulated one is given up.
    Button button(ControlRect{400, 20, 60, 20}, "Knapp");
    ASSERT_TRUE(button.CreateControl(view));
    view.SetFocusControl(&button);
    EXPECT_EQ(nullptr, view.GetFocusControl());
    EXPECT_EQ(button.GetHwnd(), ::GetFocus());
    EXPECT_EQ(Visual::StateFocusLost, lower.states.back());
    view.KeyUp(VK_SPACE);
    EXPECT_EQ(1u, lower.keys.size()) << "no key releases without the simulated focus";
}

TEST_F(ViewInput, AnUpdateForgetsFocusAndPress)
{
    view.ClickAt(50, 30);
    view.PressAt(50, 60);
    view.SetControls({&upper, &lower});
    EXPECT_EQ(nullptr, view.GetFocusControl());
    EXPECT_EQ(nullptr, view.GetPressedControl());
}

TEST_F(ViewInput, PanningMovesWhereThePageIsLargerAndNeverBelowZero)
{
    CRect client;
    view.GetClientRect(&client);
    // Taller than the window, narrower than it.
    view.SetScrollSizes(MM_TEXT, CSize(client.Width() - 50, client.Height() + 400));
    const LONG bottom = view.GetMaxScrollPosition().y;
    view.PressAt(400, 100);
    ASSERT_TRUE(view.IsPanning());
    view.Validate();
    EXPECT_EQ(view.m_hWnd, ::GetCapture());
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(350, 40));
    EXPECT_EQ(CPoint(0, 60), view.GetScrollPosition()) << "dragged up and left: down only";
    // Until the window has painted the last step, moves are ignored.
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(350, 0));
    EXPECT_EQ(CPoint(0, 60), view.GetScrollPosition());
    view.Validate();
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(450, 0));
    EXPECT_EQ(CPoint(0, 100), view.GetScrollPosition());
    view.Validate();
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(450, 300));
    EXPECT_EQ(CPoint(0, 0), view.GetScrollPosition()) << "held at the top";
    view.Validate();
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(450, -2000));
    EXPECT_EQ(CPoint(0, bottom), view.GetScrollPosition()) << "held at the bottom";
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(450, -2000));
    EXPECT_FALSE(view.IsPanning());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ViewInput, PanningAPageThatFitsMovesNothing)
{
    view.SetScrollSizes(MM_TEXT, CSize(100, 100));
    view.PressAt(400, 400);
    EXPECT_TRUE(view.IsPanning());
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 300));
    EXPECT_EQ(CPoint(0, 0), view.GetScrollPosition());
    view.ReleaseAt(300, 300);
    EXPECT_FALSE(view.IsPanning());
    EXPECT_EQ(0, frame.clicks + upper.clicks);
}

TEST_F(ViewInput, OnlyTextsFramesAndCheckBoxesInsideTheClipArePainted)
{
    RectControl text(CRect(0, 0, 50, 20), KindText);
    RectControl box(CRect(0, 30, 50, 50), KindCheckbox);
    RectControl edit(CRect(0, 60, 50, 80), KindEditbox);
    RectControl button(CRect(0, 90, 50, 110), KindButton);
    RectControl outside(CRect(100, 0, 150, 20), KindText);
    RectControl onTheEdge(CRect(60, 0, 80, 20), KindFrame);
    view.SetControls({&text, &box, &edit, &button, &outside, &onTheEdge});
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 200, 200);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::IntersectClipRect(mem, 0, 0, 61, 200);  // the edge control's left column lies in it
    CDC dc(mem);
    view.Paint(dc);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    EXPECT_EQ(1, text.draws);
    EXPECT_EQ(1, box.draws);
    EXPECT_EQ(0, edit.draws);
    EXPECT_EQ(0, button.draws);
    EXPECT_EQ(0, outside.draws);
    EXPECT_EQ(1, onTheEdge.draws);
}

TEST(ViewMarkers, AFlagStandsLeftOfEveryControlThatDiffers)
{
    CDataMap map;
    BitAddress a, b;
    a.Set(FALSE, 1, 0);
    b.Set(FALSE, 2, 0);
    DataItem* first = map.GetOrCreate(a);
    DataItem* second = map.GetOrCreate(b);
    first->SetText("1");
    second->SetText("1");
    CheckboxCH differs(ControlRect{40, 30, 100, 20}, "", first, '1', '0');
    CheckboxCH same(ControlRect{40, 80, 100, 20}, "", second, '1', '0');
    TestPageView view;
    view.SetControls({&differs, &same});
    EXPECT_TRUE(differs.Compare("1", "0"));
    EXPECT_FALSE(same.Compare("1", "1"));
    PaintedPage page(view, 240, 160);
    const COLORREF red = RGB(200, 0, 0), white = RGB(255, 255, 255), face = ::GetSysColor(COLOR_BTNFACE);
    // 7 by 15, its top-right corner on the control's top-left one: a pole and a flag at the top.
    EXPECT_EQ(red, page.Pixel(33, 30));
    EXPECT_EQ(red, page.Pixel(33, 44));
    EXPECT_EQ(red, page.Pixel(39, 33));
    EXPECT_EQ(white, page.Pixel(39, 40));
    EXPECT_EQ(face, page.Pixel(33, 45)) << "below the marker";
    EXPECT_EQ(face, page.Pixel(32, 35)) << "left of the marker";
    EXPECT_EQ(face, page.Pixel(33, 29)) << "above the marker";
    EXPECT_EQ(face, page.Pixel(33, 85)) << "no marker where the values agree";
}
