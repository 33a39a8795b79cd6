// The page tree beside the view: icons for the shown, changed and unread pages, groups opening
// and closing, items found by the page they carry, and a page shown again when its item is
// already selected.
#include "tests/view/ViewFrame.h"
#include "files/FileIndex.h"
#include "forms/FileHelpers.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TemplateWriter.h"
#include <string>

namespace {
using Image = TulkTreeView::Image;
}

class PageTree : public ViewFrame {
protected:
    std::vector<int> PageImages()
    {
        std::vector<int> out;
        for (int i = 0; i < doc_->GetPageCount(); ++i) out.push_back(tree_->GetItemImage(tree_->GetPageItem(i)));
        return out;
    }
    HTREEITEM Root() const { return TreeView_GetRoot(tree_->GetTreeCtrl()); }
    HTREEITEM Group() const
    {
        // The sample's one group, "Larm", holds pages 1 and 2.
        return TreeView_GetParent(tree_->GetTreeCtrl(), tree_->GetPageItem(1));
    }
    // As a click on an item does.
    void ClickItem(HTREEITEM item)
    {
        TreeView_SelectItem(tree_->GetTreeCtrl(), item);
        Pump();
    }
};

TEST_F(PageTree, IconsFollowTheShownChangedAndUnreadPages)
{
    LoadSample();
    ASSERT_EQ(4, doc_->GetPageCount());
    EXPECT_EQ(Image::Root, tree_->GetItemImage(Root()));
    EXPECT_EQ((std::vector<int>{Image::PageSelected, Image::PageItem, Image::PageItem, Image::PageItem}), PageImages());

    // A read starts: every page unread. Clicking one beeps and leaves the view and the tree's
    // selection on the page shown.
    tree_->MarkAllUnavailable();
    EXPECT_EQ(std::vector<int>(4, Image::PageUnavailable), PageImages());
    ClickItem(tree_->GetPageItem(3));
    EXPECT_EQ(0, doc_->GetCurrentPage());
    EXPECT_EQ(tree_->GetPageItem(0), TreeView_GetSelection(tree_->GetTreeCtrl()));
    tree_->SelectPage(2);
    EXPECT_EQ(0, doc_->GetCurrentPage());

    // Pages arrive; one differs from the stored file.
    tree_->MarkAvailable(1);
    tree_->MarkAvailable(3);
    tree_->MarkChanged(1);
    tree_->MarkChanged(2);  // not read yet: no change mark
    EXPECT_EQ((std::vector<int>{Image::PageUnavailable, Image::PageChanged, Image::PageUnavailable, Image::PageItem}),
              PageImages());
    tree_->SelectPage(1);
    Pump();
    EXPECT_EQ(1, doc_->GetCurrentPage());
    EXPECT_EQ(Image::PageChangedSelected, tree_->GetItemImage(tree_->GetPageItem(1)));
    ClickItem(tree_->GetPageItem(3));  // read by now: the click shows it
    EXPECT_EQ(3, doc_->GetCurrentPage());
    EXPECT_EQ((std::vector<int>{Image::PageUnavailable, Image::PageChanged, Image::PageUnavailable, Image::PageSelected}),
              PageImages());

    // Saved: the change marks go; every template load resets the states.
    tree_->ClearChanged();
    EXPECT_EQ(Image::PageItem, tree_->GetItemImage(tree_->GetPageItem(1)));
    tree_->ResetStates();
    EXPECT_EQ((std::vector<int>{Image::PageItem, Image::PageItem, Image::PageItem, Image::PageSelected}), PageImages());
}

TEST_F(PageTree, GroupsShowWhetherTheyAreOpenAndTheRootKeepsItsIcon)
{
    LoadSample();
    HWND ctrl = tree_->GetTreeCtrl();
    // The user opens and closes with the arrow keys (the tree reports only the user's changes).
    auto key = [&](HTREEITEM item, UINT vk) {
        TreeView_SelectItem(ctrl, item);
        ::SendMessageA(ctrl, WM_KEYDOWN, vk, 0);
        Pump();
    };
    key(Group(), VK_RIGHT);
    EXPECT_EQ(Image::GroupOpen, tree_->GetItemImage(Group()));
    key(Group(), VK_LEFT);
    EXPECT_EQ(Image::GroupClosed, tree_->GetItemImage(Group()));
    key(Root(), VK_LEFT);
    EXPECT_EQ(Image::Root, tree_->GetItemImage(Root()));
    key(Root(), VK_RIGHT);
    EXPECT_EQ(Image::Root, tree_->GetItemImage(Root()));
    EXPECT_EQ(0, doc_->GetCurrentPage()) << "groups and the root show no page";
}

TEST_F(PageTree, ItemsAreFoundByThePageTheyCarryNotByWhereTheyStand)
{
    LoadSample();
    // A tree whose order differs from the page order, with an empty group in it.
    tree_->DeleteAllItems();
    HTREEITEM root = tree_->AddItem("R", Image::Root, -1, TVI_ROOT);
    HTREEITEM third = tree_->AddItem("tredje", Image::PageItem, 2, root);
    tree_->AddItem("tom grupp", Image::GroupClosed, -1, root);
    HTREEITEM group = tree_->AddItem("grupp", Image::GroupClosed, -1, root);
    HTREEITEM first = tree_->AddItem("f\xF6rsta", Image::PageItem, 0, group);
    HTREEITEM second = tree_->AddItem("andra", Image::PageItem, 1, root);
    tree_->Expand(root);
    EXPECT_EQ(first, tree_->GetPageItem(0));
    EXPECT_EQ(second, tree_->GetPageItem(1));
    EXPECT_EQ(third, tree_->GetPageItem(2));
    tree_->SelectPage(2);
    Pump();
    EXPECT_EQ(third, TreeView_GetSelection(tree_->GetTreeCtrl()));
    EXPECT_EQ(2, doc_->GetCurrentPage());
    tree_->MarkChanged(0);
    EXPECT_EQ(Image::PageChanged, tree_->GetItemImage(first));
    EXPECT_EQ(Image::PageSelected, tree_->GetItemImage(third));
}

TEST_F(PageTree, SelectingTheSelectedPageStillShowsIt)
{
    LoadSample();
    OverrideProgramDir(dir_.Path());
    ASSERT_TRUE(BuildFormIndex());
    // A second file of the same system keeps the loaded template: the document forgets its page
    // and asks the tree for page 0, whose item is selected already.
    ASSERT_TRUE(doc_->LoadForm(SampleSystem::SystemName, TRUE, "", FALSE));
    Pump();
    EXPECT_EQ(0, doc_->GetCurrentPage());
    EXPECT_EQ(Controls(), view_->GetPageControls());
    EXPECT_EQ(doc_->GetPageSize(0), view_->GetTotalSize());
    EXPECT_EQ(Image::PageSelected, tree_->GetItemImage(tree_->GetPageItem(0)));
}

TEST_F(PageTree, GroupsInGroupsHoldTheirPagesAndPageKeysFollowPageOrder)
{
    TemplateWriter w("NEST", "Rot");
    w.Page("P0");
    w.EndPage();
    w.Group("A").Group("B");
    w.Page("P1");
    w.EndPage();
    w.Page("P2");
    w.EndPage();
    w.EndGroup().Group("Tom").EndGroup();
    w.Page("P3");
    w.EndPage();
    w.EndGroup();
    w.Page("P4");
    w.EndPage();
    w.EndBody().EventsTotal(0);
    ASSERT_TRUE(w.Save(dir_ / "FORMS\\NEST.FRM"));
    ASSERT_TRUE(doc_->LoadForm("NEST", TRUE, "NEST.FRM", FALSE));
    Pump();
    ASSERT_EQ(5, doc_->GetPageCount());
    HWND ctrl = tree_->GetTreeCtrl();
    auto parentLabel = [&](int page) {
        char text[32] = {};
        TVITEMA it = {};
        it.mask = TVIF_TEXT | TVIF_HANDLE;
        it.hItem = TreeView_GetParent(ctrl, tree_->GetPageItem(page));
        it.pszText = text;
        it.cchTextMax = sizeof text;
        ::SendMessageA(ctrl, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
        return std::string(text);
    };
    EXPECT_EQ("Rot", parentLabel(0));
    EXPECT_EQ("B", parentLabel(1));
    EXPECT_EQ("B", parentLabel(2));
    EXPECT_EQ("A", parentLabel(3));
    EXPECT_EQ("Rot", parentLabel(4));

    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        frame_->ExecuteCommand(32776);  // PgDn
        Pump();
        shown.push_back(doc_->GetCurrentPage());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 0, 1}), shown);
    frame_->ExecuteCommand(32773);  // PgUp
    frame_->ExecuteCommand(32773);
    Pump();
    EXPECT_EQ(4, doc_->GetCurrentPage()) << "up from the first: the last";
}
