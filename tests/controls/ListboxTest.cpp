/*
 * Checks a Listbox against the real combo box window it creates, by comparing the window's
 * selection with the value in the data item and with what is stored or printed. The fixture
 * supplies the item, the options and a page view; Make sets the item's text first, so that it
 * becomes the original value, then initializes the control and creates its window. Two options
 * share the value "2", because which of them gets selected depends on how the value arrives. Key
 * messages stand for the user, SetValue and Compare for the program.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "forms/CDataMap.h"
#include "forms/Events.h"
#include "forms/LayoutPrintItem.h"
#include "forms/Listbox.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"

namespace {
struct ListboxFixture : ::testing::Test {
    ListboxFixture()
    {
        BitAddress a;
        a.Set(FALSE, 7, 0);
        // The tests find this item's value under key 56 after StoreValue.
        item = map.GetOrCreate(a);
        options.Add("Av", "0");
        options.Add("P\xE5", "1");
        options.Add("Auto", "2");
        // Repeats the value "2", so index 2 is the first match and index 3 the last.
        options.Add("Auto igen", "2");
        // This flag is not part of the fixture, so a value left by an earlier test has to be
        // cleared.
        ModifiedNotified = FALSE;
    }
    ~ListboxFixture() override { theEvents.RemoveAll(); }
    Listbox* Make(const char* text, ItemList* list = nullptr)
    {
        item->SetText(text);
        box = std::make_unique<Listbox>(ControlRect{10, 10, 120, 200}, "caption", item, list ? list : &options);
        box->Initialize();
        // Not ASSERT_TRUE, which returns without a value and so cannot be used in a function that
        // returns a pointer.
        EXPECT_TRUE(box->CreateControl(view));
        return box.get();
    }
    // Gives -1 when nothing is selected, as CB_ERR is -1.
    int WindowSelection() const { return int(::SendMessageA(box->GetHwnd(), CB_GETCURSEL, 0, 0)); }
    std::string Entry(int i) const
    {
        // CB_GETLBTEXT takes no buffer size, so an entry must fit in 127 characters. For a bad
        // index the zeroed buffer gives an empty string.
        char buf[128] = {};
        ::SendMessageA(box->GetHwnd(), CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    int Entries() const { return int(::SendMessageA(box->GetHwnd(), CB_GETCOUNT, 0, 0)); }
    // The user moves the selection with the arrow keys, as on a closed drop-down list.
    void UserKey(UINT vk)
    {
        ::SendMessageA(box->GetHwnd(), WM_KEYDOWN, vk, 1);
        ::SendMessageA(box->GetHwnd(), WM_KEYUP, vk, 0xC0000001);
    }

    CDataMap map;
    DataItem* item;
    ItemList options;
    TestPageView view;
    // Declared last and so destroyed first, while the item, options and view it was given still
    // exist.
    std::unique_ptr<Listbox> box;
};
}

TEST_F(ListboxFixture, ADropDownListOfTheOptionsInTheirOrder)
{
    Make("1");
    HWND h = box->GetHwnd();
    char cls[16] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    EXPECT_STREQ("ComboBox", cls);
    LONG_PTR style = ::GetWindowLongPtrA(h, GWL_STYLE);
    EXPECT_EQ(CBS_DROPDOWNLIST, style & 3);
    EXPECT_TRUE(style & CBS_NOINTEGRALHEIGHT);
    // Sorting would break the match between window index and option index that the other tests
    // rely on.
    EXPECT_FALSE(style & CBS_SORT);
    ASSERT_EQ(4, Entries());
    EXPECT_EQ("Av", Entry(0));
    EXPECT_EQ("P\xE5", Entry(1));
    EXPECT_EQ(1, WindowSelection());
    RectList rects;
    box->AddRect(rects);
    ASSERT_EQ(1u, rects.size());
    // The right edge is 10 + 120 = 130. The bottom is 10 + 24 = 34, the closed field, and not 10 +
    // 200, which includes the dropped list.
    EXPECT_EQ(CRect(10, 10, 130, 34), rects[0]);
}

TEST_F(ListboxFixture, TheUsersChoiceIsStoredMarksTheDocumentAndFires51)
{
    ControlProbe probe;
    Make("0");
    ReportEvents(box.get(), &probe, {51});
    theEvents.AddEvent(box.get(), 55, EventArgument{"1"}, OneAction(ActionSetText, &probe, "value 1"));
    UserKey(VK_DOWN);
    EXPECT_EQ(1, WindowSelection());
    EXPECT_EQ("51 value 1", probe.Joined()) << "event 51 with the option's value, not its text";
    EXPECT_STREQ("1", item->GetText());
    UserKey(VK_DOWN);
    // Still one after two choices: the document is marked at the first change only.
    EXPECT_EQ(1, view.ModifiedCount());
    EXPECT_TRUE(view.Commands().empty());
    box->DestroyControl();
    EXPECT_STREQ("2", item->GetText());
    // The user picked the first of the two options with value "2", and that index is kept, not the
    // last match, 3.
    EXPECT_EQ(2, box->GetSelection());
}

TEST_F(ListboxFixture, ProgramValuesSelectTheLastOptionWithThatValue)
{
    item->SetText("2");
    box = std::make_unique<Listbox>(ControlRect{10, 10, 120, 200}, "caption", item, &options);
    // Created before Initialize, unlike in Make, to see the selection that creation alone gives.
    ASSERT_TRUE(box->CreateControl(view));
    EXPECT_EQ(2, WindowSelection()) << "a new list box selects the first";
    box->Initialize();
    EXPECT_EQ(3, WindowSelection()) << "showing its original value as a program value selects the last";
    // Moves away from "2" first, so that the next call is a real change.
    box->SetValue("0", TRUE);
    box->SetValue("2", TRUE);
    EXPECT_EQ(3, WindowSelection()) << "a value set later selects the last";
    EXPECT_STREQ("2", item->GetText());
}

TEST_F(ListboxFixture, AnUnmatchedOriginalShowsNoSelectionAndIsSavedUnchanged)
{
    Make("7");
    EXPECT_EQ(-1, WindowSelection());
    // An unmatched original gets no entry of its own, unlike an unmatched value that arrives
    // through Compare.
    EXPECT_EQ(4, Entries());
    CDataMap out;
    box->StoreValue(&out, TRUE);
    EXPECT_STREQ("7", out.Find(56)->GetText());
    CPtrList items;
    box->AddLayoutPrintItem(&items);
    auto* p = static_cast<LayoutPrintItem*>(items.GetHead());
    EXPECT_STREQ("", p->text) << "no selection prints an empty field";
    EXPECT_EQ(KindListbox, p->kind);
    // CPtrList holds bare pointers and does not delete them.
    delete p;
}

TEST_F(ListboxFixture, AnActionValueNoOptionHasIsRefused)
{
    ControlProbe probe;
    Make("1");
    ReportEvents(box.get(), &probe, {51});
    box->SetValue("9", FALSE);
    EXPECT_EQ(1, WindowSelection());
    EXPECT_STREQ("1", item->GetText());
    EXPECT_EQ("", probe.Joined());
    EXPECT_EQ(4, Entries());
}

TEST_F(ListboxFixture, AStoredValueNoOptionHasGetsAnEntryOfItsOwn)
{
    Make("1");
    box->Compare("9", "9");
    ASSERT_EQ(5, Entries());
    // The label is for display and print only; the value stays "9".
    EXPECT_EQ("Ok\xE4nt v\xE4rde: 9", Entry(4));
    EXPECT_EQ(4, WindowSelection());
    EXPECT_STREQ("9", item->GetText());
    CDataMap out;
    box->StoreValue(&out, TRUE);
    EXPECT_STREQ("9", out.Find(56)->GetText());
    CPtrList items;
    box->AddLayoutPrintItem(&items);
    auto* p = static_cast<LayoutPrintItem*>(items.GetHead());
    EXPECT_STREQ("Ok\xE4nt v\xE4rde: 9", p->text);
    delete p;
    // The user may choose an option and go back to the stored value.
    UserKey(VK_UP);
    EXPECT_EQ(3, WindowSelection());
    EXPECT_STREQ("2", box->GetValueText(FALSE));
    UserKey(VK_DOWN);
    EXPECT_STREQ("9", box->GetValueText(FALSE));
    // Kept over a page change, and gone once an offered value is shown.
    box->DestroyControl();
    ASSERT_TRUE(box->CreateControl(view));
    EXPECT_EQ(5, Entries());
    EXPECT_EQ(4, WindowSelection());
    box->Compare("0", "0");
    EXPECT_EQ(4, Entries());
    EXPECT_EQ(0, WindowSelection());
    // Also while the page is not shown.
    box->DestroyControl();
    // With no window to update, the item changes at once and the extra entry appears when the
    // window is next created.
    box->Compare("8", "8");
    EXPECT_STREQ("8", item->GetText());
    ASSERT_TRUE(box->CreateControl(view));
    EXPECT_EQ("Ok\xE4nt v\xE4rde: 8", Entry(WindowSelection()));
}

TEST_F(ListboxFixture, SwappingTwiceSelectsTheFirstOptionAgain)
{
    Make("0");
    // The second value is shown and the first is held for the swap. "2" selects its last option,
    // 3, and does so again after two swaps.
    box->Compare("1", "2");
    EXPECT_EQ(3, WindowSelection());
    box->SwapCompared();
    EXPECT_EQ(1, WindowSelection());
    EXPECT_STREQ("2", box->GetComparedValue()) << "the stored value, not the shown text";
    box->SwapCompared();
    EXPECT_EQ(3, WindowSelection());
    EXPECT_STREQ("2", item->GetText());
    // An unoffered value swaps back and forth as well.
    box->Compare("9", "1");
    box->SwapCompared();
    EXPECT_STREQ("9", item->GetText());
    box->SwapCompared();
    EXPECT_STREQ("1", item->GetText());
    box->SwapCompared();
    EXPECT_STREQ("9", item->GetText());
}

TEST_F(ListboxFixture, LongOptionListsSelectAndStoreTheRightOption)
{
    ItemList many;
    // More than 256 options, so an index cut to one byte would show: 280 would become 24, and 256
    // would become 0.
    for (int i = 0; i < 300; ++i) {
        CString text, value;
        text.Format("Val %d", i);
        value.Format("v%d", i);
        many.Add(text, value);
    }
    Make("v280", &many);
    EXPECT_EQ(280, WindowSelection());
    EXPECT_EQ(280, box->GetSelection());
    box->SetValue("v299", TRUE);
    EXPECT_EQ(299, WindowSelection());
    ::SendMessageA(box->GetHwnd(), CB_SETCURSEL, 256, 0);
    // CB_SETCURSEL sends no selection notice, so the control has to read entry 256 from the window
    // before destroying it.
    box->DestroyControl();
    EXPECT_STREQ("v256", item->GetText());
    EXPECT_EQ(256, box->GetSelection());
    ASSERT_TRUE(box->CreateControl(view));
    EXPECT_EQ(256, WindowSelection());
    UserKey(VK_DOWN);
    EXPECT_STREQ("v257", box->GetValueText(FALSE));
}

TEST_F(ListboxFixture, SetTextChangesOnlyTheCaption)
{
    Make("0");
    // A text set on a list box must not be taken for a choice, so the selection stays at 0.
    box->SetText("ny");
    EXPECT_STREQ("ny", box->GetCaption());
    EXPECT_EQ(0, WindowSelection());
}
