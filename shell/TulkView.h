// The page view: a scroll view that shows the document's current form page. Controls with a window
// of their own are child windows of it; the view paints the windowless ones (texts, frames, check
// boxes), finds the control under the mouse, gives windowless controls a simulated focus and a
// pressed look, pans the page when dragged on an empty place, and draws a marker left of every
// control that differs from the central. Its 3-second timer keeps a remote link alive.
#pragma once
#include <vector>
#include "framework/CScrollView.h"
#include "framework/CGdiObject.h"
#include "forms/PageHost.h"
#include "forms/PaintList.h"
#include "shell/ViewHitLists.h"

class Form;
class TulkDoc;
class Visual;
struct LayoutPrintItem;

// The printer's left margin in device units: seven average character widths of print font 0, set
// at the start of every job.
extern int PrintLeftMargin;

class TulkView : public CScrollView, public PageHost {
public:
    static const UINT kKeepAliveTimer = 2;
    // The keep-alive period; the program never changes it, tests shorten it.
    static UINT KeepAlivePeriodMs;

    TulkView();
    ~TulkView() override;

    TulkDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint) override;
    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    CPoint GetScrollPosition() const override { return CScrollView::GetScrollPosition(); }

    // The form whose page is on screen is about to be deleted: the view lets go of its controls
    // at once, so nothing paints or clicks them before the next update.
    void ForgetPageControls();
    // The whole page painted again, its child windows included: a page built while the view did
    // not redraw is otherwise left with the old page's pixels where the new controls are (the
    // view clips its children, so its own invalidation does not reach them).
    void RedrawPage();
    // Gives a control the focus: its own window's, or the view's simulated one when it has none.
    void SetFocusControl(Visual* control);
    // Scrolls the control's centre to the centre of the window unless it is wholly visible.
    void EnsureVisible(Visual* control);

    Visual* GetFocusControl() const { return focused; }
    Visual* GetPressedControl() const { return pressed.control; }
    BOOL IsPanning() const { return panning; }
    const std::vector<Visual*>& GetPageControls() const { return pageControls; }
    const PaintList& GetPaintList() const { return paintList; }
    const ViewHitLists& GetHitLists() const { return hitLists; }
    CSize GetScrollPageSize() const { return scrollPage; }
    CSize GetScrollLineSize() const { return scrollLine; }

    // Printing: the screen's character size, against which a printout is scaled; measured on the
    // first screen DC the view prepares, or here on a DC of its own when none was yet.
    void MeasureScreen();
    int GetScreenCharWidth() const { return screenCharWidth; }
    int GetScreenLineHeight() const { return screenLineHeight; }
    // The form pages go to the application's printer, as many to a sheet as fit, left to right in
    // rows; the first sheet starts with the file-information box.
    void OnFilePrint();
    // Offered by no menu item, button or key: it takes the screen measurements and shows nothing.
    void OnFilePrintPreview();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    // A form is loaded: the view shows its page.
    virtual BOOL ShowsForm() const;
    // Where difference markers go: the top-left corners of the differing controls, while the
    // document shows a comparison with the central.
    virtual void GetMarkPoints(std::vector<CPoint>& out) const;
    // The controls of the page on screen: focus and press are forgotten, the paint list and the
    // hit lists made again.
    void SetPageControls(const std::vector<Visual*>& controls);

    BOOL OnEraseBkgnd(HDC dc);
    void OnSize(int cx, int cy);
    void OnTimer(UINT id);
    void OnLButtonDown(UINT flags, CPoint p);
    BOOL OnLButtonUp(UINT flags, CPoint p);
    BOOL OnMouseMove(CPoint p);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);

    // Printing, in the framework's order: prepare, begin, prepare-DC and print per sheet, end.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // Keeps the first print font whose scale fits a w by h page on the sheet (the smallest when
    // none does), selected for drawing; scale in percent of the screen's character size.
    void ChoosePrintScale(CDC* dc, int w, int h, CSize& scale);
    // The file-information box at pos; pos.y becomes where the pages below it may begin.
    void PrintFileInfo(CDC* dc, CPoint& pos);
    void PrintPageItems(CDC* dc, int page, int x, int y, int sx, int sy);
    static void ScalePrintItem(LayoutPrintItem* item, int sx, int sy, int x, int y);
    void PrintText(CDC* dc, const LayoutPrintItem& item);
    void PrintFrame(CDC* dc, const LayoutPrintItem& item);
    void PrintEditbox(CDC* dc, const LayoutPrintItem& item);
    void PrintRadiobutton(CDC* dc, const LayoutPrintItem& item);
    void PrintCheckbox(CDC* dc, const LayoutPrintItem& item);
    void PrintListbox(CDC* dc, const LayoutPrintItem& item);
    // The link was found closed by the keep-alive: the document disconnects.
    void OnLinkLost();

private:
    void BuildHitLists();
    void HitTest(std::vector<HitRecord>& out, int x, int y) const;
    // A rectangle of the page invalidated where it is on screen now.
    void InvalidatePage(const CRect& pageRect, BOOL erase);
    void DrawMarkers(CDC* dc);

    CSize scrollPage;
    CSize scrollLine;
    CBitmap marker;
    std::vector<Visual*> pageControls;
    PaintList paintList;
    ViewHitLists hitLists;
    Visual* focused = nullptr;
    HitRecord pressed;
    BOOL panning = FALSE;
    CPoint lastPoint;
    HCURSOR savedCursor = nullptr;
    int screenCharWidth = 0;
    int screenLineHeight = 0;

    // The print job's: the next form page to print (from 0) and one past the last.
    int nextPage = 0;
    int endPage = 0;
    int printLineHeight = 0;
    CFont printFonts[3];
    BOOL fileInfoPrinted = FALSE;
    CBrush frameBrush;
};
