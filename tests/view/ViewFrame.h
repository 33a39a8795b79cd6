// The program's main window in the test process: the real frame, document, page tree and page
// view, made through the document template as at start-up, with the sample installation in a
// program folder of the test's own.
#pragma once
#include <gtest/gtest.h>
#include <vector>
#include "framework/CWinApp.h"
#include "framework/CPoint.h"
#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "shell/TulkTreeView.h"
#include "shell/TulkView.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestRegistry.h"

class Visual;

// The document with the disconnect command counted (the view asks for it when the link is lost).
class CountingDoc : public TulkDoc {
public:
    CountingDoc();
    int disconnects = 0;
};

class ViewFrame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample template loaded as "&Ny..." loads it; page 0 shown.
    void LoadSample();
    // Shows a page through the tree, as a click on its item does.
    void ShowPage(int page);
    void Pump();
    // The controls of the page on screen, in page order.
    std::vector<Visual*> Controls() const;
    // The windowless check boxes of the page on screen, in page order.
    std::vector<Visual*> Checkboxes() const;
    // Page point to the view's client point and back.
    CPoint ToClient(CPoint page) const;
    // A left click at a page point (press and release there).
    void Click(CPoint page);
    void Press(CPoint page);
    void Release(CPoint page);
    // The view's client size changed by resizing the frame.
    void SizeFrame(int width, int height);
    // The colour on screen at a page point of the view (after it has painted).
    COLORREF ScreenPixel(CPoint page);

    TempDir dir_;
    CleanProfile profile_;
    std::unique_ptr<CWinApp> app_;
    CountingDoc* doc_ = nullptr;
    MainFrame* frame_ = nullptr;
    TulkView* view_ = nullptr;
    TulkTreeView* tree_ = nullptr;
};
