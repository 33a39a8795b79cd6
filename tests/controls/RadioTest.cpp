/*
 * Tests a Radiogroup and its buttons acting as one bound control: the group holds the data item,
 * each button offers one value, and at most one is checked. Build assembles the page, Show creates
 * the windows, and Click and Checked work only after that. Clicks, program values and comparisons
 * all end in the group, which moves the check mark and updates the item. The tests therefore
 * compare the marks with the item's text, the events fired and the view's count of modifications.
 */
#include <gtest/gtest.h>
#include <memory>
#include "forms/Button.h"
#include "forms/CDataMap.h"
#include "forms/Editbox.h"
#include "forms/Events.h"
#include "forms/LayoutPrintItem.h"
#include "forms/Page.h"
#include "forms/Radiobutton.h"
#include "forms/Radiogroup.h"
#include "forms/TabOrder.h"
#include "forms/Text.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"

namespace {
// A page with an edit box, a group of three buttons (values 1, 2, 3) and a push button, as the
// template reader builds it: the buttons are owned by the page but walked through their group.
struct Radio : ::testing::Test {
    Radio()
    {
        // Global, and tied to how often the view hears of a change, so each test starts with it
        // cleared.
        ModifiedNotified = FALSE;
        BitAddress a;
        a.Set(FALSE, 3, 0);
        item = map.GetOrCreate(a);
        a.Set(FALSE, 4, 0);
        editItem = map.GetOrCreate(a);
    }
    ~Radio() override
    {
        // The page goes first, while the view holding its windows still exists; the events are
        // dropped afterwards.
        page.reset();
        theEvents.RemoveAll();
    }
    // The item gets its text before the buttons are made, because the group picks its selection as
    // they are constructed. Calling it again replaces the page and all the control pointers, so
    // earlier pointers must not be kept.
    void Build(const char* text)
    {
        item->SetText(text);
        page = std::make_unique<Page>("P");
        edit = new Editbox(ControlRect{10, 10, 80, 20}, "", editItem, 255);
        page->AddControl(edit);
        page->AddOwned(edit);
        group = new Radiogroup("Grupp", item);
        page->AddControl(group);
        page->AddOwned(group);
        const char* values[] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            // The constructor joins the button to the group, so AddControl is left out; with it
            // the page would reach the button twice. The tops are 40, 60 and 80.
            buttons[i] = new Radiobutton(ControlRect{20, 40 + 20 * i, 60, 18}, values[i], values[i], group);
            page->AddOwned(buttons[i]);
        }
        push = new Button(ControlRect{10, 120, 60, 20}, "OK");
        page->AddControl(push);
        page->AddOwned(push);
    }
    void Show()
    {
        page->Initialize();
        view.ShowPage(*page);
    }
    // Gives the index of the checked button or -1. On the way it also checks that each button's
    // own state agrees with its window, so a call tests more than its result.
    int Checked() const
    {
        int n = -1;
        for (int i = 0; i < 3; ++i) {
            int window = int(::SendMessageA(buttons[i]->GetHwnd(), BM_GETCHECK, 0, 0));
            EXPECT_EQ(buttons[i]->GetCheck(), window) << i;
            if (window == BST_CHECKED) {
                EXPECT_EQ(-1, n) << "one checked button at most";
                n = i;
            }
        }
        return n;
    }
    // Sends the mouse messages straight to the button. The point (500, 500) is outside its 60 x 18
    // area and stands for a release after dragging away.
    void Click(int i, bool releaseInside = true)
    {
        HWND h = buttons[i]->GetHwnd();
        ::SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::SendMessageA(h, WM_LBUTTONUP, 0, releaseInside ? MAKELPARAM(5, 5) : MAKELPARAM(500, 500));
    }

    CDataMap map;
    DataItem* item;
    DataItem* editItem;
    TestPageView view;
    std::unique_ptr<Page> page;
    Editbox* edit = nullptr;
    Radiogroup* group = nullptr;
    Radiobutton* buttons[3] = {};
    Button* push = nullptr;
};
}

TEST_F(Radio, TheButtonsTakeTheGroupsPlaceInTheTabOrder)
{
    Build("2");
    Show();
    std::vector<Visual*> expected = {edit, buttons[0], buttons[1], buttons[2], push};
    EXPECT_EQ(expected, theTabOrder);
    char cls[16] = {};
    ::GetClassNameA(buttons[0]->GetHwnd(), cls, sizeof cls);
    EXPECT_STREQ("Button", cls);
    EXPECT_EQ(BS_RADIOBUTTON, ::GetWindowLongPtrA(buttons[0]->GetHwnd(), GWL_STYLE) & BS_TYPEMASK);
    // The last button sets it: 20 + 60 = 80 and 80 + 18 = 98.
    EXPECT_EQ(CRect(0, 0, 80, 98), group->GetRect()) << "from the page origin to the farthest corner";
    // The width comes from the edit box, 10 + 80 = 90, and the height from the push button, 120 +
    // 20 = 140.
    EXPECT_EQ(CSize(90, 140), page->GetSize());
    // The buttons are registered for the view; the group hits nothing itself.
    PaintList paint;
    group->RegisterKind(paint);
    ASSERT_EQ(3u, paint.size());
    EXPECT_EQ(KindRadiobutton, paint[0].kind);
    RectList rects;
    group->AddRect(rects);
    EXPECT_TRUE(rects.empty());
}

TEST_F(Radio, TheFirstButtonWithTheFieldsTextStartsChecked)
{
    Build("2");
    // The selection is already there before any window is created.
    EXPECT_EQ(buttons[1], group->GetSelected());
    Show();
    EXPECT_EQ(1, Checked());
    page.reset();
    Build("7");
    Show();
    EXPECT_EQ(-1, Checked());
    // With no matching button the group leaves the item's text alone instead of falling back to a
    // button.
    EXPECT_STREQ("7", item->GetText());
}

TEST_F(Radio, SelectingAButtonChangesTheValueOnce)
{
    ControlProbe probe;
    Build("1");
    ReportEvents(group, &probe, {51});
    for (Radiobutton* b : buttons) ReportEvents(b, &probe, {49, 50});
    Show();
    // Discards anything reported while the page was being shown, so only the clicks are counted.
    probe.texts.clear();
    Click(2);
    EXPECT_EQ(2, Checked());
    EXPECT_STREQ("3", item->GetText());
    EXPECT_EQ("51", probe.Joined()) << "no event 49 for a radio button";
    EXPECT_EQ(1, view.ModifiedCount());
    Click(2);
    EXPECT_EQ("51", probe.Joined()) << "the checked button changes nothing";
    ::SendMessageA(buttons[0]->GetHwnd(), WM_RBUTTONUP, 0, 0);
    EXPECT_EQ("51 50", probe.Joined());
    // Released outside, still selected; the space bar selects too.
    Click(0, false);
    EXPECT_EQ(0, Checked());
    ::SendMessageA(buttons[1]->GetHwnd(), WM_KEYDOWN, VK_SPACE, 1);
    ::SendMessageA(buttons[1]->GetHwnd(), WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ(1, Checked());
    EXPECT_STREQ("2", item->GetText());
    // The value has gone from 1 to 3, 1 and 2 by now, yet the view was told only of the first
    // change.
    EXPECT_EQ(1, view.ModifiedCount());
    EXPECT_TRUE(view.Commands().empty());
}

TEST_F(Radio, ProgramAndActionValuesSelectTheMatchingButton)
{
    ControlProbe probe;
    Build("1");
    ReportEvents(group, &probe, {51});
    Show();
    probe.texts.clear();
    group->SetValue("3", FALSE);
    EXPECT_EQ(2, Checked());
    EXPECT_STREQ("3", item->GetText());
    EXPECT_EQ("51", probe.Joined());
    EXPECT_EQ(1, view.ModifiedCount());
    // A refused value leaves both the check mark and the item as they were.
    group->SetValue("9", FALSE);
    EXPECT_EQ(2, Checked()) << "an action's value no button has is refused";
    EXPECT_STREQ("3", item->GetText());
    // The second value is shown and stored, the first is kept for swapping. Each swap exchanges
    // them, so two swaps lead back to button 1.
    EXPECT_TRUE(group->Compare("1", "2"));
    EXPECT_EQ(1, Checked());
    group->SwapCompared();
    EXPECT_EQ(0, Checked());
    group->SwapCompared();
    EXPECT_EQ(1, Checked());
    EXPECT_STREQ("2", item->GetText());
}

TEST_F(Radio, AStoredValueNoButtonHasIsKeptWithNoButtonChecked)
{
    Build("1");
    Show();
    // Unlike the refused value of an action, a compared value that no button offers is accepted
    // and stored.
    group->Compare("5", "5");
    EXPECT_EQ(-1, Checked());
    EXPECT_STREQ("5", item->GetText());
    // With the windows gone and no button checked, the group itself has to remember the text for
    // StoreValues and for the next showing.
    page->DestroyControls();
    CDataMap out;
    page->StoreValues(&out, FALSE);
    // Byte 3, bit 0 is address 3 * 8 = 24.
    EXPECT_STREQ("5", out.Find(24)->GetText());
    view.ShowPage(*page);
    EXPECT_EQ(-1, Checked());
    // Swapping to an offered value and back keeps it.
    group->Compare("2", "5");
    group->SwapCompared();
    // The swap brings in 2, which button 1 offers; the next one brings back 5, which none does.
    EXPECT_EQ(1, Checked());
    group->SwapCompared();
    EXPECT_EQ(-1, Checked());
    EXPECT_STREQ("5", item->GetText());
    // A click replaces the kept text for good, as the group now has a real selection.
    Click(0);
    EXPECT_STREQ("1", item->GetText());
}

TEST_F(Radio, ADisallowedPageDisallowsTheGroupsButtons)
{
    Build("1");
    Show();
    // Not on the page, so disallowing the page does not touch the source of the events.
    Text source(ControlRect{0, 0, 1, 1}, "s");
    theEvents.AddEvent(&source, 49, EventArgument{}, OneAction(ActionDisallowPage, nullptr, "", nullptr, page.get()));
    theEvents.AddEvent(&source, 50, EventArgument{}, OneAction(ActionAllowPage, nullptr, "", nullptr, page.get()));
    theEvents.Fire(&source, 49, nullptr);
    // The page does not list the buttons itself; the change reaches them through the group.
    for (Radiobutton* b : buttons) EXPECT_FALSE(::IsWindowEnabled(b->GetHwnd()));
    EXPECT_FALSE(::IsWindowEnabled(edit->GetHwnd()));
    theEvents.Fire(&source, 50, nullptr);
    for (Radiobutton* b : buttons) EXPECT_TRUE(::IsWindowEnabled(b->GetHwnd()));
}

TEST_F(Radio, ShowingAndEnablingTheGroupReachesEveryButton)
{
    Build("1");
    Show();
    group->Show(FALSE);
    for (Radiobutton* b : buttons) EXPECT_FALSE(::IsWindowVisible(b->GetHwnd()));
    EXPECT_TRUE(group->IsVisible()) << "the group's own flag stays";
    // Show returns the previous state, FALSE after the group hid it. One button can be brought
    // back without the others.
    EXPECT_FALSE(buttons[0]->Show(TRUE));
    EXPECT_TRUE(::IsWindowVisible(buttons[0]->GetHwnd()));
    EXPECT_FALSE(::IsWindowVisible(buttons[1]->GetHwnd()));
    group->Enable(FALSE);
    for (Radiobutton* b : buttons) EXPECT_FALSE(::IsWindowEnabled(b->GetHwnd()));
}

TEST_F(Radio, PrintItemsAreTheButtonsWithTheirChecks)
{
    Build("2");
    Show();
    CPtrList items;
    group->AddLayoutPrintItem(&items);
    ASSERT_EQ(3, items.GetCount());
    int i = 0;
    for (POSITION p = items.GetHeadPosition(); p;) {
        // This name hides the fixture's data item inside the loop.
        auto* item = static_cast<LayoutPrintItem*>(items.GetNext(p));
        EXPECT_EQ(KindRadiobutton, item->kind);
        // Build was given 2, the value of the button at index 1.
        EXPECT_EQ(i == 1 ? 1 : 0, item->checked);
        EXPECT_EQ(buttons[i]->GetRect(), CRect(item->rect));
        EXPECT_STREQ(buttons[i]->GetCaption(), item->text);
        delete item;
        ++i;
    }
}

TEST_F(Radio, TwoButtonsWithTheFieldsValueCheckOnlyTheFirst)
{
    item->SetText("x");
    // Stands alone without a page or windows: the check state is settled by construction. It is
    // declared before its buttons, so they are destroyed first.
    Radiogroup g("g", item);
    Radiobutton a(ControlRect{0, 0, 10, 10}, "a", "x", &g);
    Radiobutton b(ControlRect{0, 20, 10, 10}, "b", "x", &g);
    // Both buttons offer x; the first to join takes the selection and the second leaves it there.
    EXPECT_EQ(1, a.GetCheck());
    EXPECT_EQ(0, b.GetCheck());
    EXPECT_EQ(&a, g.GetSelected());
}
