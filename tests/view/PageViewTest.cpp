// The page view in the program's own window: what it shows of the sample template's pages and
// how it takes the mouse.
#include "tests/view/ViewFrame.h"
#include "forms/ControlKind.h"
#include "forms/Visual.h"

TEST_F(ViewFrame, WithoutAFormTheViewIsGreyAndClicksGoToTheFramework)
{
    EXPECT_FALSE(doc_->HasForm());
    EXPECT_TRUE(view_->GetPaintList().empty());
    EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), ScreenPixel(CPoint(20, 20)));
    Press(CPoint(20, 20));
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
