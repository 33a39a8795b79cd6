// The page view in the program's own window: what it shows of the sample template's pages and
// how it takes the mouse.
#include "tests/view/ViewFrame.h"
#include <string>
#include "forms/CheckboxCH.h"
#include "forms/ControlKind.h"
#include "forms/Visual.h"
#include "framework/AfxMessageBox.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TemplateWriter.h"

TEST_F(ViewFrame, WithoutAFormTheViewIsGreyAndClicksGoToTheFramework)
{
    EXPECT_FALSE(doc_->HasForm());
    EXPECT_TRUE(view_->GetPaintList().empty());
    EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), ScreenPixel(CPoint(20, 20)));
    Press(CPoint(20, 20));
    // Without a form a press on the grey starts no pan; with a form that has no pages it does, as
    // the last test here shows.
    EXPECT_FALSE(view_->IsPanning());
    Release(CPoint(20, 20));
}

TEST_F(ViewFrame, TheSampleShowsItsFirstPage)
{
    LoadSample();
    std::vector<Visual*> controls = Controls();
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls, view_->GetPageControls());
    EXPECT_EQ(doc_->GetCurrentPageSize(), view_->GetTotalSize());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), ScreenPixel(CPoint(2, 2)));
}

TEST_F(ViewFrame, ATemplateThatFailsToLoadLeavesNothingOfTheOldPageToPaintOrClick)
{
    LoadSample();
    tree_->SelectPage(1);
    Pump();
    Visual* box = Checkboxes().at(0);
    CRect square = dynamic_cast<CheckboxCH*>(box)->GetCheckRect();
    CPoint mark(square.left + 6, square.top + 6);
    ASSERT_EQ(RGB(0, 0, 0), ScreenPixel(mark)) << "checked";
    // Gives the old page's box the simulated focus, so the key release sent during the load would
    // go to it if the view still remembered it.
    view_->SetFocusControl(box);

    std::string bytes = SampleSystem::TemplateBytes();
    bytes[bytes.size() - 1] ^= 0x55;  // the checksum no longer holds
    ASSERT_TRUE(TempDir::WriteFile(dir_ / "FORMS\\BAD.FRM", bytes.data(), bytes.size()));
    // The reader's message shows while the old form is gone: the view repaints behind it.
    std::vector<UINT> boxes;
    COLORREF during = 0;
    // Runs inside LoadForm, before it returns. It captures this test's locals by reference, so it
    // must be replaced before they go out of scope, which the call after the load does.
    SetMessageBoxHandler([&](const MessageBoxCall& call) {
        boxes.push_back(call.id);
        view_->Invalidate();
        during = ScreenPixel(mark);
        Click(mark);
        view_->SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
        return IDOK;
    });
    EXPECT_FALSE(doc_->LoadForm(SampleSystem::SystemName, TRUE, "BAD.FRM", FALSE));
    InstallFailingMessageBoxHandler();
    EXPECT_FALSE(boxes.empty());
    EXPECT_FALSE(doc_->HasForm());
    EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), during);
    // UpdateWindow in ScreenPixel paints nothing unless part of the window is invalid; without
    // this the pixel could be one left from the handler's repaint.
    view_->Invalidate();
    EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), ScreenPixel(mark));
}

TEST_F(ViewFrame, ATemplateWithoutPagesLeavesNothingOfTheOldPageToPaintOrClick)
{
    LoadSample();
    ShowPage(1);
    Visual* box = Checkboxes().at(0);
    view_->SetFocusControl(box);
    CRect r = box->GetRect();
    // Worked out while the old page is still loaded; after the load the box is not touched again,
    // just this point.
    CPoint inside((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_FALSE(view_->GetPageControls().empty());

    // The new form has no page to show, so no update of the view follows its loading.
    TemplateWriter empty("TOM", "Tom");
    ASSERT_TRUE(empty.EndBody().EventsTotal(0).Save(dir_ / "FORMS\\TOM.FRM"));
    ASSERT_TRUE(doc_->LoadForm("TOM", TRUE, "TOM.FRM", FALSE));
    ASSERT_EQ(0, doc_->GetPageCount());
    ASSERT_TRUE(view_->GetPageControls().empty());
    EXPECT_TRUE(view_->GetPaintList().empty());
    EXPECT_EQ(nullptr, view_->GetFocusControl());

    view_->Invalidate();
    // The button-face colour, not the workspace grey: a form is loaded, though it has no pages.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), ScreenPixel(inside));
    Press(inside);
    EXPECT_TRUE(view_->IsPanning()) << "no control is under the pointer";
    Release(inside);
    // Nothing is checked after this: with no focus control left, the key release just has to pass
    // without harm.
    view_->SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
}
