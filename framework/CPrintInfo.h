// One print job as the view's printing operations see it: the page range, the page number the
// loop has reached, whether to go on, and the printer's DC, which the job owns.
#pragma once
#include <windows.h>
#include "framework/CRect.h"

class CPrintInfo {
public:
    CPrintInfo() = default;
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The printer's DC made by the preparation; the job deletes it.
    void SetPrinterDC(HDC dc);
    HDC GetPrinterDC() const { return m_hPrinterDC; }

    // Set by the view's prepare-DC: FALSE ends the job before the next sheet.
    BOOL m_bContinuePrinting = TRUE;
    // The loop's page number for the sheet being printed; a view that lays out pages of its own
    // may move it on, and the loop adds 1 before the next sheet.
    UINT m_nCurPage = 1;
    // The printable area of the sheet, in device units.
    CRect m_rectDraw;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    HDC m_hPrinterDC = nullptr;
};
