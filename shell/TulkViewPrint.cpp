// The page view's printout: form pages as line pictures of their controls, as many to a sheet as
// fit, scaled by the printer's character size against the screen's.
#include "shell/TulkView.h"
#include <algorithm>
#include "shell/PagesDlg.h"
#include "shell/TulkDoc.h"
#include "forms/ControlKind.h"
#include "forms/DebugLog.h"
#include "forms/LayoutPrintItem.h"
#include "framework/CPrintInfo.h"
#include "framework/CPtrList.h"
#include "res/resource.h"

int PrintLeftMargin = 0;

namespace {
// Room between pages of a row, between rows, and below the file-information box.
const int kGap = 10;

TEXTMETRICA MetricsOf(CDC* dc)
{
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(*dc, &tm);
    return tm;
}

void FrameWith(CDC* dc, const RECT& r, HBRUSH brush)
{
    ::FrameRect(*dc, &r, brush);
}
}

BOOL TulkView::OnPreparePrinting(CPrintInfo* info)
{
    // The scale divides by these: taken before any job, also one started before the view painted.
    MeasureScreen();
    TulkDoc* doc = GetDocument();
    if (!doc) return FALSE;
    PagesDlg dlg;
    if (dlg.DoModal() != IDOK) return FALSE;
    int first, last;
    if (dlg.GetChoice() == PagesDlg::CurrentPage) {
        int p = doc->GetCurrentPage();
        if (p < 0) return FALSE;
        first = last = p + 1;
    } else {
        first = 1;
        last = doc->GetPageCount();
    }
    if (last < first) return FALSE;
    info->SetMinPage(UINT(first));
    info->SetMaxPage(UINT(last));
    if (!DoPreparePrinting(info)) return FALSE;
    nextPage = first - 1;
    endPage = last;
    return TRUE;
}

void TulkView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    LOGFONTA lf = {};
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_CHARACTER_PRECIS;
    lf.lfClipPrecision = CLIP_CHARACTER_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
    {
        // The size the font mapper gives height 0 is then asked for by name: Wine's PostScript
        // driver measures such a font but draws it at no size at all.
        CFont mapped;
        mapped.CreateFontIndirect(&lf);
        HGDIOBJ before = dc->SelectObject(mapped);
        lf.lfHeight = MetricsOf(dc).tmHeight;
        dc->SelectObject(before);
    }
    printFonts[0].CreateFontIndirect(&lf);
    HGDIOBJ old = dc->SelectObject(printFonts[0]);
    TEXTMETRICA tm = MetricsOf(dc);
    PrintLeftMargin = 7 * tm.tmAveCharWidth;
    lf.lfHeight = tm.tmHeight * 3 / 4;
    printFonts[1].CreateFontIndirect(&lf);
    lf.lfHeight = tm.tmHeight / 2;
    printFonts[2].CreateFontIndirect(&lf);
    dc->SelectObject(old);
    fileInfoPrinted = FALSE;
}

void TulkView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    for (CFont& f : printFonts) f.DeleteObject();
}

void TulkView::ChoosePrintScale(CDC* dc, int w, int h, CSize& scale)
{
    const int width = dc->GetDeviceCaps(HORZRES) - PrintLeftMargin;
    const int height = dc->GetDeviceCaps(VERTRES);
    for (CFont& font : printFonts) {
        dc->SelectObject(font);
        TEXTMETRICA tm = MetricsOf(dc);
        // Unmeasured screen: the drawing keeps its pixels rather than dividing by nothing.
        scale.cx = screenCharWidth > 0 ? tm.tmAveCharWidth * 100 / screenCharWidth : 100;
        scale.cy = screenLineHeight > 0 ? tm.tmHeight * 100 / screenLineHeight : 100;
        printLineHeight = tm.tmHeight;
        if (width > w * scale.cx / 100 && height > h * scale.cy / 100) break;
    }
}

void TulkView::OnPrint(CDC* dc, CPrintInfo* info)
{
    TulkDoc* doc = GetDocument();
    const int current = int(info->m_nCurPage);
    if (!doc || !(nextPage < current && current <= endPage)) return;

    HGDIOBJ oldFont = dc->SelectObject(printFonts[0]);
    const int width = dc->GetDeviceCaps(HORZRES) - PrintLeftMargin;
    const int height = dc->GetDeviceCaps(VERTRES);
    CPoint oldOrigin = dc->SetViewportOrg(PrintLeftMargin, 0);
    CPoint pos(0, 0);
    int rowBottom = 0;
    if (!fileInfoPrinted) {
        CSize scale;
        ChoosePrintScale(dc, 0, 0, scale);
        PrintFileInfo(dc, pos);
        pos = CPoint(0, pos.y + kGap);
        rowBottom = pos.y;
        fileInfoPrinted = TRUE;
    }
    while (nextPage < endPage) {
        CSize size = doc->GetPageSize(nextPage);
        CSize scale;
        ChoosePrintScale(dc, size.cx, size.cy, scale);
        const int w = size.cx * scale.cx / 100;
        const int h = size.cy * scale.cy / 100;
        // A page too wide for the sheet stays at the start of its row (and is cut off there):
        // moving it down a row would leave every later sheet empty.
        if (pos.x + w > width && pos.x > 0) pos = CPoint(0, rowBottom + kGap);
        // The sheet is full; a page that is the first of a sheet is always taken, even when
        // larger than the sheet, so every job ends.
        if (pos.y + h > height && pos.y > 0) break;
        // Two lines for each page printed (a page moved on to the next sheet is logged there).
        DebugLog << "Printing page " << nextPage << ":\n";
        DebugLog << "\tsize: " << int(size.cx) << ", " << int(size.cy) << "\n";
        CRect frame(pos.x, pos.y, pos.x + w, pos.y + h);
        FrameWith(dc, frame, frameBrush);
        PrintPageItems(dc, nextPage, pos.x, pos.y, scale.cx, scale.cy);
        pos.x = frame.right + kGap;
        rowBottom = std::max(rowBottom, int(frame.bottom));
        ++nextPage;
    }
    dc->SelectObject(oldFont);
    dc->SetViewportOrg(oldOrigin.x, oldOrigin.y);
    // The loop adds 1 before the next sheet.
    info->m_nCurPage = UINT(nextPage);
}

void TulkView::PrintFileInfo(CDC* dc, CPoint& pos)
{
    const int dx = PrintLeftMargin / 3;
    const int dy = PrintLeftMargin / 5;
    const int x = pos.x;
    int y = pos.y + dy;
    const CPoint corner(x, y);
    y += dy + printLineHeight;

    CString values[4];
    if (TulkDoc* doc = GetDocument()) doc->GetFileInfo(values[0], values[1], values[3], values[2]);
    const UINT labels[4] = {IDS_INFO_SYSTEM, IDS_INFO_CREATED, IDS_INFO_COMPUTER, IDS_INFO_CHANGED};
    int top = y + dy;
    int right = x + dx;
    for (int i = 0; i < 4; ++i) {
        LayoutPrintItem line;
        line.kind = KindText;
        line.text.LoadString(labels[i]);
        line.text += values[i];
        CSize extent = dc->GetTextExtent(line.text);
        line.rect = {x + dx, top, x + dx + int(extent.cx), top + int(extent.cy)};
        PrintText(dc, line);
        right = std::max(right, int(line.rect.right));
        top = line.rect.bottom;
    }
    LayoutPrintItem box;
    box.kind = KindFrame;
    box.text.LoadString(IDS_FILE_INFO);
    box.rect = {corner.x, corner.y, right + dx, top + dy};
    PrintFrame(dc, box);
    pos.y = box.rect.bottom + dy + y;
}

void TulkView::PrintPageItems(CDC* dc, int page, int x, int y, int sx, int sy)
{
    TulkDoc* doc = GetDocument();
    if (!doc) return;
    CPtrList items;
    doc->CollectLayoutPrintItems(page, &items);
    for (POSITION p = items.GetHeadPosition(); p;) {
        auto* item = static_cast<LayoutPrintItem*>(items.GetNext(p));
        ScalePrintItem(item, sx, sy, x, y);
        switch (item->kind) {
        case KindText: PrintText(dc, *item); break;
        case KindFrame: PrintFrame(dc, *item); break;
        case KindEditbox: PrintEditbox(dc, *item); break;
        case KindRadiobutton: PrintRadiobutton(dc, *item); break;
        case KindCheckbox: PrintCheckbox(dc, *item); break;
        case KindListbox: PrintListbox(dc, *item); break;
        default: break;
        }
        delete item;
    }
}

void TulkView::ScalePrintItem(LayoutPrintItem* item, int sx, int sy, int x, int y)
{
    RECT& r = item->rect;
    r.left = r.left * sx / 100 + x;
    r.top = r.top * sy / 100 + y;
    r.right = r.right * sx / 100 + x;
    r.bottom = r.bottom * sy / 100 + y;
}

void TulkView::PrintText(CDC* dc, const LayoutPrintItem& item)
{
    RECT r = item.rect;
    dc->DrawText(item.text, &r, DT_NOPREFIX);
}

void TulkView::PrintFrame(CDC* dc, const LayoutPrintItem& item)
{
    const int h = printLineHeight;
    const RECT& r = item.rect;
    FrameWith(dc, CRect(r.left, r.top + h / 2, r.right, r.bottom), frameBrush);
    // The caption over the frame's top edge.
    RECT caption = r;
    dc->DrawText(item.text, &caption, DT_NOPREFIX);
}

void TulkView::PrintEditbox(CDC* dc, const LayoutPrintItem& item)
{
    const int h = printLineHeight;
    const RECT& r = item.rect;
    int offset = (r.bottom - r.top - h) / 2;
    if (offset > h) offset = h / 4;
    RECT text = {r.left + h / 2, r.top + offset, r.right, r.bottom + offset};
    dc->DrawText(item.text, &text, DT_NOPREFIX | DT_EXTERNALLEADING | DT_WORDBREAK);
    FrameWith(dc, r, frameBrush);
}

void TulkView::PrintRadiobutton(CDC* dc, const LayoutPrintItem& item)
{
    const int h = printLineHeight;
    const RECT& r = item.rect;
    HGDIOBJ old = dc->SelectObject(::GetStockObject(item.checked ? BLACK_BRUSH : WHITE_BRUSH));
    ::Ellipse(*dc, r.left, r.top + h / 4, r.left + h / 2, r.top + h / 4 + h / 2);
    dc->SelectObject(old);
    RECT text = {r.left + h, r.top, r.right, r.bottom};
    dc->DrawText(item.text, &text, DT_NOPREFIX);
}

void TulkView::PrintCheckbox(CDC* dc, const LayoutPrintItem& item)
{
    const int h = printLineHeight;
    const RECT& r = item.rect;
    HGDIOBJ old = dc->SelectObject(::GetStockObject(WHITE_BRUSH));
    ::Rectangle(*dc, r.left, r.top, r.left + h, r.top + h);
    if (item.checked) {
        dc->SelectObject(::GetStockObject(BLACK_BRUSH));
        ::Rectangle(*dc, r.left + h / 4, r.top + h / 4, r.left + h - h / 4, r.top + h - h / 4);
    }
    dc->SelectObject(old);
    RECT text = {r.left + 3 * h / 2, r.top, r.right, r.bottom};
    dc->DrawText(item.text, &text, DT_NOPREFIX);
}

void TulkView::PrintListbox(CDC* dc, const LayoutPrintItem& item)
{
    const int h = printLineHeight;
    const RECT& r = item.rect;
    RECT text = {r.left + h / 2, r.top + h / 4, r.right, r.top + 3 * h / 2};
    dc->DrawText(item.text, &text, DT_NOPREFIX);
    FrameWith(dc, CRect(r.left, r.top, r.right, r.top + 3 * h / 2), frameBrush);
}
