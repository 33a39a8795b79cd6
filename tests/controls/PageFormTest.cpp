/*
 * Shows pages and forms in a TestPageView and checks the real windows, control values and shared
 * lists that result. The usual path is to fill a page, initialize it where its extent or bound
 * values matter, show it, and then destroy or hide it, which empties the tab order again. The tab
 * order and the event list are global, so what one test leaves behind would reach the next. The
 * form tests add page switching, deletion while shown, and the help file.
 */
#include <gtest/gtest.h>
#include <memory>
#include "forms/Button.h"
#include "forms/Events.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/LayoutPrintItem.h"
#include "forms/Page.h"
#include "forms/TabOrder.h"
#include "forms/Text.h"
#include "framework/WinHelp.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"
#include "tests/controls/TestBound.h"

namespace {
struct Pages : ::testing::Test {
    // The test's own objects are gone by now, but the event list outlives them, so it is emptied
    // before the next test starts.
    ~Pages() override { theEvents.RemoveAll(); }
    // Two separate steps: AddControl makes the control part of what the page walks, AddOwned hands
    // over the heap object. The tests therefore do not delete what they put on a page, and the
    // returned pointer is valid only as long as the page.
    template <class T>
    T* Put(Page& page, T* control)
    {
        page.AddControl(control);
        page.AddOwned(control);
        return control;
    }
    // Finds or creates the item at bit 0 of the byte. Using the same byte in two maps is what lets
    // CompareData match their items with a control.
    DataItem* Item(CDataMap& map, int byte, const char* text)
    {
        BitAddress a;
        a.Set(FALSE, byte, 0);
        DataItem* it = map.GetOrCreate(a);
        it->SetText(text);
        return it;
    }
    TestPageView view;
};
}

TEST_F(Pages, ControlsAreCreatedInOrderAndFocusableOnesJoinTheTabOrder)
{
    Page page("P");
    EXPECT_EQ(CSize(0, 0), page.GetSize());
    view.ShowPage(page);
    EXPECT_TRUE(theTabOrder.empty()) << "an empty page";
    page.DestroyControls();

    auto* b1 = Put(page, new Button(ControlRect{10, 10, 50, 20}, "1"));
    Put(page, new Text(ControlRect{-20, -30, 40, 20}, "t"));
    auto* b2 = Put(page, new Button(ControlRect{10, 40, 150, 30}, "2"));
    page.Initialize();
    // The second button sets both sides: 10 + 150 = 160 and 40 + 30 = 70. The text ends at (20,
    // -10) and adds nothing.
    EXPECT_EQ(CSize(160, 70), page.GetSize()) << "negative positions do not enlarge the extent";
    view.ShowPage(page);
    // Three controls were created, but a text takes no focus and is left out.
    ASSERT_EQ(2u, theTabOrder.size());
    EXPECT_EQ(b1, theTabOrder[0]);
    EXPECT_EQ(b2, theTabOrder[1]);
    // Z-order follows creation: b1 was created first.
    EXPECT_EQ(b1->GetHwnd(), ::GetWindow(view, GW_CHILD));
    page.DestroyControls();
    EXPECT_TRUE(theTabOrder.empty());
    EXPECT_FALSE(b1->HasWindow());
}

TEST_F(Pages, EnableControlsAllowsAndDisallowsEveryControl)
{
    Page page("P");
    auto* on = Put(page, new Button(ControlRect{10, 10, 50, 20}, "on"));
    auto* off = Put(page, new Button(ControlRect{10, 40, 50, 20}, "off"));
    // Cleared before the window exists, so the flag has to survive creation as well as the page
    // being disallowed and allowed.
    off->Enable(FALSE);
    view.ShowPage(page);
    page.EnableControls(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(on->GetHwnd()));
    EXPECT_FALSE(on->IsEnabled());
    page.EnableControls(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(on->GetHwnd()));
    // Allowing the page lifts only the page's own refusal; a control disabled by itself stays
    // disabled.
    EXPECT_FALSE(::IsWindowEnabled(off->GetHwnd()));
    page.DestroyControls();
}

TEST_F(Pages, CompareDataShowsBAndKeepsAForComparison)
{
    CDataMap items, a, b;
    Page page("P");
    auto* both = Put(page, new TestBound(Item(items, 1, "o1"), ControlRect{10, 10, 5, 5}));
    auto* onlyB = Put(page, new TestBound(Item(items, 2, "o2"), ControlRect{10, 20, 5, 5}));
    auto* onlyA = Put(page, new TestBound(Item(items, 3, "o3"), ControlRect{10, 30, 5, 5}));
    auto* neither = Put(page, new TestBound(Item(items, 4, "o4"), ControlRect{10, 40, 5, 5}));
    Put(page, new Text(ControlRect{0, 0, 1, 1}, "no data"));
    page.Initialize();
    Item(a, 1, "file");
    Item(b, 1, "central");
    Item(b, 2, "only b");
    Item(a, 3, "only a");
    // Leaves an older comparison on a control whose byte 4 is in neither map, so CompareData has
    // something to clear.
    neither->Compare("x", "y");

    EXPECT_TRUE(page.CompareData(&a, &b));
    EXPECT_TRUE(both->IsMarked());
    EXPECT_STREQ("central", both->shown);
    EXPECT_STREQ("file", both->GetComparedValue());
    // A value present on one side only is shown but does not count as a difference.
    EXPECT_FALSE(onlyB->IsMarked());
    EXPECT_STREQ("only b", onlyB->shown);
    EXPECT_FALSE(onlyA->IsMarked());
    EXPECT_STREQ("only a", onlyA->shown);
    EXPECT_FALSE(neither->IsMarked());
    EXPECT_STREQ("o4", neither->shown);

    // Starts with a stale point to show that GetMarkPoints replaces the contents instead of
    // appending. The one mark left is the top left corner of the control that differs.
    std::vector<CPoint> marks{CPoint(1, 1)};
    page.GetMarkPoints(marks);
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ(CPoint(10, 10), marks[0]);

    page.SwapValues();
    EXPECT_STREQ("file", both->shown);

    CDataMap out;
    EXPECT_TRUE(page.StoreValues(&out, TRUE));
    // One item for each bound control, marked or not; the text has no data and adds none.
    EXPECT_EQ(4, out.GetCount());
    // Find takes the address in bits: byte 1, bit 0 is 1 * 8 + 0 = 8. The swapped-in value is the
    // one stored.
    EXPECT_STREQ("file", out.Find(8)->GetText());

    CDataMap emptyA, emptyB;
    EXPECT_FALSE(page.CompareData(&emptyA, &emptyB));
    page.GetMarkPoints(marks);
    EXPECT_TRUE(marks.empty());
}

TEST_F(Pages, PrintItemsComeFromTheControlsInOrder)
{
    Page page("P");
    Put(page, new Text(ControlRect{1, 2, 3, 4}, "text"));
    Put(page, new Button(ControlRect{1, 2, 3, 4}, "button"));
    CPtrList items;
    page.CollectLayoutPrintItems(&items);
    // The button contributes no print item, so only the text is in the list.
    ASSERT_EQ(1, items.GetCount());
    auto* item = static_cast<LayoutPrintItem*>(items.GetHead());
    EXPECT_EQ(KindText, item->kind);
    EXPECT_STREQ("text", item->text);
    EXPECT_EQ(CRect(1, 2, 4, 6), CRect(item->rect));
    // The list holds plain pointers, and whoever collected the items has to delete them.
    delete item;
}

TEST_F(Pages, FormShowsOnePageAtATime)
{
    Form form("S");
    EXPECT_EQ(-1, form.fileIdAddress);
    EXPECT_EQ(-1, form.systemBlockAddress);
    auto* p0 = new Page("P0");
    auto* p1 = new Page("P1");
    auto* b0 = Put(*p0, new Button(ControlRect{10, 10, 50, 20}, "0"));
    auto* b1 = Put(*p1, new Button(ControlRect{10, 10, 50, 20}, "1"));
    form.AddPage(p0);
    form.AddPage(p1);
    form.InitializePages();
    EXPECT_EQ(2, form.GetPageCount());
    // Valid indexes are 0 and 1; the page count itself already throws.
    EXPECT_THROW(form.ShowPage(2), std::out_of_range);

    view.ShowPage(form, 0);
    HWND first = b0->GetHwnd();
    form.ShowPage(0);
    EXPECT_EQ(first, b0->GetHwnd()) << "showing the current page keeps its windows";
    // Switching destroys the old page's windows, so its button leaves the tab order before the new
    // one is counted.
    form.ShowPage(1);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(b1->HasWindow());
    ASSERT_EQ(1u, theTabOrder.size());
    EXPECT_EQ(b1, theTabOrder[0]);
    form.HidePage();
    EXPECT_TRUE(theTabOrder.empty());
    EXPECT_EQ(nullptr, form.GetCurrentPage());
    // Hiding drops the current page but not the form's link to the view, so the page can be shown
    // again without going through the view.
    form.ShowPage(1);
    EXPECT_EQ(1u, theTabOrder.size());
}

TEST_F(Pages, DeletingAFormWhileShownLeavesNoWindowOrTabOrderEntry)
{
    ControlProbe probe;
    auto form = std::make_unique<Form>("S");
    auto* page = new Page("P");
    auto* b = Put(*page, new Button(ControlRect{10, 10, 50, 20}, "b"));
    ReportEvents(b, &probe, {43});
    form->AddPage(page);
    view.ShowPage(*form, 0);
    // The handle is copied now because the button is freed together with the form.
    HWND h = b->GetHwnd();
    form.reset();
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_TRUE(theTabOrder.empty());
    EXPECT_EQ(nullptr, ::GetWindow(view, GW_CHILD));
}

TEST_F(Pages, ControlsForgetWindowsTheViewTookAlong)
{
    Page page("P");
    auto* b = Put(page, new Button(ControlRect{10, 10, 50, 20}, "b"));
    {
        // This view dies before the page and takes its child windows with it; the control must
        // notice, and the later DestroyControls must cope with windows already gone.
        TestPageView other;
        other.ShowPage(page);
        ASSERT_TRUE(b->HasWindow());
    }
    EXPECT_FALSE(b->HasWindow()) << "the control forgot its window when the view took it along";
    page.DestroyControls();
}

TEST_F(Pages, HelpIsShownThroughWinHelpAndClosedWithTheForm)
{
    std::vector<WinHelpCall> calls;
    std::vector<std::string> paths;
    SetWinHelpHandler([&](const WinHelpCall& c) {
        calls.push_back(c);
        // Copied during the call, so the checks below do not depend on how long the call's own
        // path stays valid.
        paths.push_back(c.path);
        return TRUE;
    });
    CString help = GetProgramDir() + "HELP\\system.hlp";
    {
        Form form("S");
        EXPECT_FALSE(form.HasHelp());
        form.SetHelpFile(help);
        EXPECT_TRUE(form.HasHelp());
        form.ShowHelp();
    }
    {
        // Has a help file but did not open it, so its end must not send HELP_QUIT; otherwise there
        // would be three calls.
        Form unopened("S");
        unopened.SetHelpFile(help);
    }
    // The handler refers to local vectors, so it has to be removed before they go out of scope.
    SetWinHelpHandler(nullptr);
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(UINT(HELP_FINDER), calls[0].command);
    EXPECT_EQ(UINT(HELP_QUIT), calls[1].command);
    EXPECT_EQ(help.str(), paths[0]);
    EXPECT_EQ(help.str(), paths[1]);
}

TEST_F(Pages, HelpNamesLeadingOutsideTheHelpFolderAreRefused)
{
    CString dir = GetProgramDir() + "HELP\\";
    // A name is taken only if it stays below the HELP folder. A subfolder is fine, but sub\..\..
    // goes down one level and up two, ending in the program folder. Also refused are drive and
    // server names inside the path, parts made of dots and spaces, device names with or without an
    // extension, wildcards, forward slashes that climb out, and the bare folder.
    struct { CString path; bool taken; } cases[] = {
        {dir + "a.hlp", true}, {dir + "sub\\a.hlp", true}, {"", false},
        {dir + "..\\a.hlp", false}, {dir + "sub\\..\\..\\a.hlp", false}, {dir + "C:\\a.hlp", false},
        {dir + "\\\\server\\a.hlp", false}, {dir + ". .\\a.hlp", false}, {dir + "...", false},
        {dir + "CON", false}, {dir + "com1.hlp", false}, {dir + "a?.hlp", false}, {dir + "a/../../b", false},
        {"C:\\windows\\a.hlp", false}, {GetProgramDir() + "a.hlp", false}, {dir, false},
    };
    for (auto& c : cases) {
        Form form("S");
        form.SetHelpFile(c.path);
        EXPECT_EQ(c.taken, bool(form.HasHelp())) << c.path.c_str();
    }
}
