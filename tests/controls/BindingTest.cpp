/*
 * Checks how a control bound to a data item keeps three things in step: the text it shows, the
 * text in the item, and the compared value behind its marker. Program changes come through
 * Initialize, Compare and SwapCompared, user changes through UserTypes or SetValue with FALSE, and
 * only the latter tell the view that the document was modified. The fixture supplies one item, a
 * view that counts those notices and a probe that records fired events. ModifiedNotified is shared
 * state that holds back further notices until it is cleared.
 */
#include <gtest/gtest.h>
#include "forms/Button.h"
#include "forms/CDataMap.h"
#include "forms/Events.h"
#include "forms/Form.h"
#include "forms/FormMessages.h"
#include "forms/Page.h"
#include "forms/Text.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"
#include "tests/controls/TestBound.h"

namespace {
struct Binding : ::testing::Test {
    Binding()
    {
        BitAddress a;
        // The address 12, 0 becomes the data key 12 * 8 + 0 = 96, under which the tests below find
        // the item.
        a.Set(FALSE, 12, 0);
        item = map.GetOrCreate(a);
        item->SetText("orig");
        // The flag is global, so a change made in an earlier test would otherwise suppress the
        // first notice here.
        ModifiedNotified = FALSE;
    }
    // The event actions point at probe, which still exists while this body runs.
    ~Binding() override { theEvents.RemoveAll(); }
    CDataMap map;
    DataItem* item;
    TestPageView view;
    ControlProbe probe;
};
}

TEST_F(Binding, InitializeShowsTheOriginalUnmarkedAndFires42)
{
    TestBound b(item);
    ReportEvents(&b, &probe, {42, 51});
    b.Compare("x", "y");
    ASSERT_TRUE(b.IsMarked());
    b.Initialize();
    EXPECT_FALSE(b.IsMarked());
    EXPECT_STREQ("orig", b.shown);
    EXPECT_STREQ("orig", item->GetText());
    // Compare fires the first 51 for showing "y", Initialize the second for "orig", and 42 comes
    // last, once the value is in place.
    EXPECT_EQ("51 51 42", probe.Joined());
    int key = 0;
    EXPECT_TRUE(b.GetDataKey(&key));
    EXPECT_EQ(96, key);
}

TEST_F(Binding, CompareMarksAndShowsWithoutTellingTheView)
{
    TestBound b(item);
    b.CreateControl(view);
    EXPECT_TRUE(b.Compare("5", "7"));
    EXPECT_TRUE(b.IsMarked());
    EXPECT_STREQ("5", b.GetComparedValue());
    EXPECT_STREQ("7", b.shown);
    EXPECT_STREQ("7", item->GetText());
    // The mark and the new text come from the program, so neither the view nor the global flag may
    // change.
    EXPECT_EQ(0, view.ModifiedCount());
    EXPECT_FALSE(ModifiedNotified);
    // Equal texts clear the mark and the compared value.
    EXPECT_FALSE(b.Compare("7", "7"));
    EXPECT_FALSE(b.IsMarked());
    EXPECT_STREQ("", b.GetComparedValue());
}

TEST_F(Binding, SwapShowsTheComparedValueAndBackAgain)
{
    TestBound b(item);
    b.Compare("7", "7");
    b.SwapCompared();
    EXPECT_STREQ("7", b.shown) << "an unmarked control does not swap";
    // The second argument is shown and the first is kept as the compared value; each swap
    // exchanges the two and leaves the mark on.
    b.Compare("file", "central");
    b.SwapCompared();
    EXPECT_STREQ("file", b.shown);
    EXPECT_STREQ("file", item->GetText());
    EXPECT_STREQ("central", b.GetComparedValue());
    EXPECT_TRUE(b.IsMarked());
    b.SwapCompared();
    EXPECT_STREQ("central", b.shown);
    EXPECT_STREQ("file", b.GetComparedValue());
}

TEST_F(Binding, AUserChangeRemovesTheMarkerAndKeepsTheComparedValue)
{
    TestBound b(item, ControlRect{100, 40, 50, 20});
    b.CreateControl(view);
    view.SetScrollPosition(CPoint(5, 7));
    b.Compare("file", "central");
    view.Validate();
    b.UserTypes("typed");
    EXPECT_FALSE(b.IsMarked());
    EXPECT_STREQ("file", b.GetComparedValue());
    // In page coordinates the marker covers x 90 to 100 and y 40 to 55, just left of the control
    // at (100, 40). The scroll position (5, 7) is subtracted to get the window area.
    EXPECT_EQ(CRect(85, 33, 95, 48), view.UpdateRect()) << "the marker left of the control, scrolled";
    b.SwapCompared();
    EXPECT_STREQ("typed", b.shown) << "no longer marked: no swap";
}

TEST_F(Binding, TheFirstUserChangeTellsTheViewOnceUntilCleared)
{
    Form form("S");
    TestBound b(item);
    ReportEvents(&b, &probe, {51});
    b.CreateControl(view);
    b.UserTypes("1");
    b.UserTypes("12");
    b.SetValue("3", FALSE);  // as actions 68 to 70 do
    // Three user changes fire 51 three times but give one notice, because the first sets
    // ModifiedNotified. Only ClearModified, or a new form, lets the next user change tell the view
    // again.
    EXPECT_EQ(1, view.ModifiedCount());
    EXPECT_TRUE(ModifiedNotified);
    EXPECT_EQ("51 51 51", probe.Joined());
    form.ClearModified();
    b.SetValue("4", TRUE);
    EXPECT_EQ(1, view.ModifiedCount()) << "program changes never tell";
    b.SetValue("5", FALSE);
    EXPECT_EQ(2, view.ModifiedCount());
    Form another("T");
    EXPECT_FALSE(ModifiedNotified) << "a new form starts clear";
}

TEST_F(Binding, AnActionOnAControlWithoutAWindowStillTellsTheView)
{
    // The target is on a page not on screen, or later on the page being made.
    struct { int event; int targetPage; } cases[] = {{EventLeftClick, 1}, {EventShown, 0}};
    for (auto& c : cases) {
        ModifiedNotified = FALSE;
        int before = view.ModifiedCount();
        Form form("S");
        // In the first case the target is on the page that is not shown. In the second it is on
        // page 0 but was added after the button, so the button's shown event comes while the
        // target has no window yet.
        Page* pages[] = {new Page("P0"), new Page("P1")};
        auto* button = new Button(ControlRect{10, 10, 50, 20}, "b");
        auto* target = new TestBound(item);
        pages[0]->AddControl(button);
        pages[0]->AddOwned(button);
        pages[c.targetPage]->AddControl(target);
        pages[c.targetPage]->AddOwned(target);
        form.AddPage(pages[0]);
        form.AddPage(pages[1]);
        form.InitializePages();
        button->EnableEvents();
        theEvents.AddEvent(button, c.event, EventArgument{}, OneAction(ActionSetValue, target, "7"));

        target->SetValue("6", FALSE);
        // A change made before there is a view must not use up the single notice, or the action
        // below would go unreported.
        EXPECT_FALSE(ModifiedNotified) << c.event << ": no view to tell yet, so the first change is still to come";
        view.ShowPage(form, 0);
        if (c.event == EventLeftClick) {
            ::SendMessageA(button->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            ::SendMessageA(button->GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
        EXPECT_STREQ("7", item->GetText()) << c.event;
        EXPECT_EQ(before + 1, view.ModifiedCount()) << c.event;
        // Leaving and returning gives the target a window of its own; typing there must not
        // produce a second notice.
        form.ShowPage(c.targetPage == 0 ? 1 : 0);
        form.ShowPage(c.targetPage);
        target->UserTypes("8");
        EXPECT_EQ(before + 1, view.ModifiedCount()) << c.event << ": told once";
        form.HidePage();
        // The event entries name this pass's button and target, so they go before the next pass
        // adds its own.
        theEvents.RemoveAll();
    }
}

TEST_F(Binding, AnActionValueMarksTheDocumentAndFiresTheTargetsOwnEvent)
{
    TestBound b(item);
    ReportEvents(&b, &probe, {51});
    b.CreateControl(view);
    Text source(ControlRect{0, 0, 1, 1}, "s");
    theEvents.AddEvent(&source, 49, EventArgument{}, OneAction(ActionSetValue, &b, "66"));
    theEvents.Fire(&source, 49, nullptr);
    EXPECT_EQ(1, view.ModifiedCount());
    EXPECT_STREQ("66", item->GetText());
    EXPECT_EQ("51", probe.Joined());
}

TEST_F(Binding, ARefusedUserValueChangesNothing)
{
    TestBound b(item);
    ReportEvents(&b, &probe, {51});
    b.CreateControl(view);
    b.SetValue("bad", FALSE);
    EXPECT_STREQ("orig", item->GetText());
    // The control was never initialized, so shown is still empty; the refused text reaches neither
    // it nor the item.
    EXPECT_STREQ("", b.shown);
    EXPECT_EQ("", probe.Joined());
    EXPECT_EQ(0, view.ModifiedCount());
    EXPECT_STREQ("", b.unoffered);
}

TEST_F(Binding, AProgramValueTheControlCannotOfferStaysInTheItem)
{
    TestBound b(item);
    ReportEvents(&b, &probe, {51});
    b.Compare("x", "x");
    probe.texts.clear();
    // A file value the control cannot show: the mark follows the texts, the item keeps the value.
    EXPECT_TRUE(b.Compare("bad", "good"));
    EXPECT_TRUE(b.IsMarked());
    EXPECT_FALSE(b.Compare("bad", "bad"));
    EXPECT_FALSE(b.IsMarked());
    EXPECT_STREQ("bad", item->GetText());
    EXPECT_STREQ("bad", b.unoffered);
    EXPECT_STREQ("good", b.shown);
    // Compare("bad", "good") shows "good" and fires 51. Compare("bad", "bad") puts "bad" in the
    // item but leaves "good" shown, so there is nothing to fire.
    EXPECT_EQ("51", probe.Joined()) << "only the shown value fired";
    CDataMap saved;
    b.StoreValue(&saved, TRUE);
    // Saving takes the text from the item, so the file gets its own value back and not the "good"
    // still shown.
    EXPECT_STREQ("bad", saved.Find(96)->GetText());
}

TEST_F(Binding, StoreAndValueTextUseTheItem)
{
    TestBound b(item);
    b.Compare("v", "v");
    CDataMap out;
    b.StoreValue(&out, FALSE);
    ASSERT_NE(nullptr, out.Find(96));
    EXPECT_STREQ("v", out.Find(96)->GetText());
    EXPECT_STREQ("v", b.GetValueText(TRUE));
    EXPECT_STREQ("v", b.GetValueText(FALSE));
}
