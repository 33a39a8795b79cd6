// The view's print loop.
#include "framework/CView.h"
#include "framework/AfxIds.h"
#include "framework/AfxMessageBox.h"
#include "framework/CDocument.h"
#include "framework/CPrintInfo.h"
#include "framework/CWinApp.h"

void CView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // A view that does not know its page count prints one sheet.
    if (info) info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == info->GetMinPage();
}

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    CWinApp* app = AfxGetApp();
    HDC dc = app ? app->CreatePrinterDC() : nullptr;
    if (!dc) {
        AfxMessageBox(AFX_IDP_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    info->SetPrinterDC(dc);
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info)) return;
    CDC dc(info.GetPrinterDC());
    dc.m_bPrinting = true;
    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (title.IsEmpty()) title.LoadString(AFX_IDS_APP_TITLE);
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title;

    OnBeginPrinting(&dc, &info);
    BOOL failed = ::StartDocA(dc, &doc) <= 0;
    // A sheet that leaves the page number where it was is allowed once in a row (the view may
    // put only a heading on it); a second such sheet would never end the job.
    int stalled = 0;
    for (info.m_nCurPage = info.GetMinPage(); !failed && info.m_nCurPage <= info.GetMaxPage(); ++info.m_nCurPage) {
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) break;
        const UINT before = info.m_nCurPage;
        if (::StartPage(dc) <= 0) {
            failed = TRUE;
            break;
        }
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        OnPrint(&dc, &info);
        if (::EndPage(dc) <= 0) {
            failed = TRUE;
            break;
        }
        stalled = info.m_nCurPage < before ? stalled + 1 : 0;
        if (stalled > 1) break;
    }
    OnEndPrinting(&dc, &info);
    if (failed)
        ::AbortDoc(dc);
    else
        failed = ::EndDoc(dc) <= 0;
    if (failed) AfxMessageBox(AFX_IDP_PRINT_FAILED, MB_OK | MB_ICONEXCLAMATION);
}
