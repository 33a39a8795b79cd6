/*
 * Checks a check box without a window of its own, driven through a view that passes it clicks and
 * keys and paints it. Its state maps to two characters in a data item, J and N unless a test gives
 * others, and a third state stands for a stored character that is neither. Make sets the
 * template's text before Initialize, since that text decides the starting state. Pixels read from
 * the painted page show whether the drawing follows the state.
 */
#include <gtest/gtest.h>
#include <memory>
#include "forms/CDataMap.h"
#include "forms/CheckboxCH.h"
#include "forms/Events.h"
#include "forms/LayoutPrintItem.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"
#include "tests/controls/PaintedPage.h"

namespace {
struct Checkbox : ::testing::Test {
    Checkbox()
    {
        BitAddress a;
        // The address 2, 0 becomes the data key 2 * 8 + 0 = 16, used below to find stored values.
        a.Set(FALSE, 2, 0);
        item = map.GetOrCreate(a);
        ModifiedNotified = FALSE;
    }
    ~Checkbox() override { theEvents.RemoveAll(); }
    CheckboxCH* Make(const char* text, char on = 'J', char off = 'N')
    {
        item->SetText(text);
        box = std::make_unique<CheckboxCH>(ControlRect{20, 20, 100, 20}, "Larm", item, BYTE(on), BYTE(off));
        box->Initialize();
        // The view keeps a plain pointer while the fixture owns the box, so a second Make in one
        // test must hand over the new box here.
        view.SetControls({box.get()});
        EXPECT_TRUE(box->CreateControl(view)) << "a check box takes part in the Tab order";
        return box.get();
    }
    // The colour of the square's middle (the mark) as painted.
    COLORREF Mark() { return PaintedPage(view).Pixel(26, 29); }
    COLORREF Interior() { return PaintedPage(view).Pixel(22, 25); }

    CDataMap map;
    DataItem* item;
    TestPageView view;
    std::unique_ptr<CheckboxCH> box;
};
}

TEST_F(Checkbox, TheSquareSitsAtTheLeftCentredVertically)
{
    struct { int cy; int top; } cases[] = {{20, 23}, {14, 20}, {13, 20}, {10, 18}, {40, 33}};
    for (auto& c : cases) {
        CheckboxCH b(ControlRect{20, 20, 100, c.cy}, "", item, 'J', 'N');
        // The square is 13 pixels high and its offset is half the height left over, rounded down:
        // (20 - 13) / 2 gives 3, so top 23. A control of height 10 has -3 left over, which gives
        // -2 and top 18, above the control itself.
        EXPECT_EQ(CRect(20, c.top, 33, c.top + 13), b.GetCheckRect()) << c.cy;
    }
    Make("N");
    RectList rects;
    box->AddRect(rects);
    ASSERT_EQ(1u, rects.size());
    // The hit area is the square from (20, 23) to (33, 36) less one pixel on each side.
    EXPECT_EQ(CRect(21, 24, 32, 35), rects[0]);
}

TEST_F(Checkbox, MouseAndSpaceToggleAndStoreTheCharacters)
{
    ControlProbe probe;
    Make("N");
    ReportEvents(box.get(), &probe, {43, 51});
    EXPECT_EQ(0, box->GetState());
    // The point lies inside the hit area from (21, 24) to (32, 35); the later click at (60, 28)
    // falls to its right.
    view.ClickAt(25, 28);
    EXPECT_EQ(1, box->GetState());
    EXPECT_STREQ("J", item->GetText());
    EXPECT_EQ(box.get(), view.GetFocusControl());
    view.KeyUp(VK_SPACE);
    EXPECT_STREQ("N", item->GetText());
    view.KeyUp('A');
    EXPECT_STREQ("N", item->GetText()) << "other keys change nothing";
    EXPECT_TRUE(box->OnKey(Visual::kKeyReleased, 'A', 1, 0)) << "but make the view repaint";
    view.ClickAt(60, 28);
    EXPECT_STREQ("N", item->GetText()) << "only the square is hit";
    // The first click gives focus, 43, and then a change, 51; the space key adds the other 51. The
    // letter key and the click beside the square add nothing.
    EXPECT_EQ("43 51 51", probe.Joined());
    EXPECT_EQ(1, view.ModifiedCount());
}

TEST_F(Checkbox, DisabledOrDisallowedIgnoresInputAndIsPaintedGrey)
{
    Make("J");
    COLORREF black = Mark();
    EXPECT_EQ(RGB(0, 0, 0), black);
    for (int how = 0; how < 2; ++how) {
        // The two switches are tested one at a time, each restored at the end of its pass, so that
        // either alone must block input and grey the mark.
        if (how == 0) box->Enable(FALSE); else box->SetAllowed(FALSE);
        EXPECT_FALSE(box->OnMouse(Visual::kMouseReleased, 0, 25, 28, 0));
        EXPECT_FALSE(box->OnKey(Visual::kKeyReleased, VK_SPACE, 1, 0));
        view.ClickAt(25, 28);
        EXPECT_STREQ("J", item->GetText());
        EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), Mark());
        if (how == 0) box->Enable(TRUE); else box->SetAllowed(TRUE);
    }
    EXPECT_EQ(black, Mark());
}

TEST_F(Checkbox, TheDrawnSquareFollowsTheState)
{
    Make("N");
    EXPECT_EQ(RGB(255, 255, 255), Mark());
    box->SetValue("J", TRUE);
    EXPECT_EQ(RGB(0, 0, 0), Mark()) << "a program value shows at the next paint";
    box->Show(FALSE);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), Mark()) << "a hidden check box is not painted";
    EXPECT_FALSE(box->OnMouse(Visual::kMouseReleased, 0, 25, 28, 0)) << "nor does it take clicks";
}

TEST_F(Checkbox, AnUnknownTemplateTextStartsUncheckedAndWritesTheUncheckedCharacter)
{
    Make("");
    EXPECT_EQ(0, box->GetState());
    // Initializing only reads the item. The empty text stays there until StoreValue replaces it
    // with the character for the unchecked state.
    EXPECT_STREQ("", item->GetText());
    CDataMap out;
    box->StoreValue(&out, TRUE);
    EXPECT_STREQ("N", item->GetText());
}

TEST_F(Checkbox, EqualCharactersMeanUnchecked)
{
    Make("X", 'X', 'X');
    EXPECT_EQ(0, box->GetState());
    view.ClickAt(25, 28);
    // The click changes the state although the text stays "X". Setting "X" afterwards matches both
    // characters, and unchecked wins.
    EXPECT_EQ(1, box->GetState());
    EXPECT_STREQ("X", item->GetText());
    box->SetValue("X", FALSE);
    EXPECT_EQ(0, box->GetState());
}

TEST_F(Checkbox, AnActionValueThatIsNeitherCharacterIsRefused)
{
    ControlProbe probe;
    Make("J");
    ReportEvents(box.get(), &probe, {51});
    box->SetValue("Q", FALSE);
    EXPECT_EQ(1, box->GetState());
    EXPECT_STREQ("J", item->GetText());
    EXPECT_EQ("", probe.Joined());
    // Only the first character counts: "Nej" is taken as N, and the item gets "N" and not the
    // whole word.
    box->SetValue("Nej", FALSE);
    EXPECT_EQ(0, box->GetState());
    EXPECT_STREQ("N", item->GetText());
}

TEST_F(Checkbox, AStoredCharacterThatIsNeitherIsKeptAndShownAsThirdState)
{
    Make("N");
    COLORREF unchecked = Mark();
    // Equal texts leave no marker, so the result is FALSE even though the character is one the box
    // cannot offer.
    EXPECT_FALSE(box->Compare("Q", "Q"));
    EXPECT_EQ(CheckboxCH::kUnoffered, box->GetState());
    EXPECT_STREQ("Q", item->GetText());
    COLORREF third = Mark();
    EXPECT_NE(unchecked, third);
    EXPECT_NE(RGB(0, 0, 0), third) << "not the plain checked mark";
    CDataMap out;
    box->StoreValue(&out, TRUE);
    EXPECT_STREQ("Q", out.Find(16)->GetText()) << "saving writes it back unchanged";
    box->DestroyControl();
    EXPECT_STREQ("Q", item->GetText());
    // Swapping away and back returns to it.
    box->Compare("J", "Q");
    // The box shows Q with J as the compared value, so one swap gives J and the next brings back Q
    // and its third state.
    box->SwapCompared();
    EXPECT_STREQ("J", item->GetText());
    box->SwapCompared();
    EXPECT_STREQ("Q", item->GetText());
    // The user's click makes it an ordinary unchecked box.
    box->CreateControl(view);
    view.ClickAt(25, 28);
    EXPECT_EQ(0, box->GetState());
    EXPECT_STREQ("N", item->GetText());
}

TEST_F(Checkbox, AFileCharacterEqualToAnUnofferedDefaultIsKept)
{
    Make("X");
    EXPECT_EQ(0, box->GetState()) << "the template's default makes an unchecked box";
    // The form is used for one file, then for the next of the same system, which holds the default.
    box->Compare("J", "J");
    box->Compare("X", "X");
    // A character loaded by Compare counts as file data even when it equals the template's text,
    // so it is kept. The same "X" seen by Initialize or ResetToOriginal means unchecked and is
    // saved as "N".
    EXPECT_EQ(CheckboxCH::kUnoffered, box->GetState());
    EXPECT_STREQ("X", item->GetText());
    CDataMap out;
    box->StoreValue(&out, TRUE);
    EXPECT_STREQ("X", out.Find(16)->GetText());
    // Back to the template's default: unchecked, as a new check box.
    box->ResetToOriginal();
    EXPECT_EQ(0, box->GetState());
    box->StoreValue(&out, TRUE);
    EXPECT_STREQ("N", out.Find(16)->GetText());
}

TEST_F(Checkbox, PrintItemIsTheSquareWithTheStateAndCaption)
{
    Make("J");
    CPtrList items;
    box->AddLayoutPrintItem(&items);
    ASSERT_EQ(1, items.GetCount());
    auto* p = static_cast<LayoutPrintItem*>(items.GetHead());
    EXPECT_EQ(KindCheckbox, p->kind);
    EXPECT_EQ(1, p->checked);
    EXPECT_STREQ("Larm", p->text);
    EXPECT_EQ(box->GetCheckRect(), CRect(p->rect));
    // The list holds plain pointers and does not free what they point to, so the test deletes the
    // item.
    delete p;
}
