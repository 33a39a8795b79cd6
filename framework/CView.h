// A child window that shows its document.
#pragma once
#include "framework/CWnd.h"
#include "framework/CDC.h"

class CDocument;
class CFrameWnd;
class CPrintInfo;

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0); }
    virtual void OnUpdate(CView* sender, LPARAM hint) { Invalidate(); }
    virtual void OnDraw(CDC* dc) {}
    // Before drawing on a DC; for a printer's, once before each sheet (info then says whether
    // the job goes on).
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // Creates the view's window as a child of parent.
    virtual BOOL Create(HWND parent, UINT id, const RECT& rect);

    // Prints the document on the application's printer without the print dialog: prepare, begin,
    // prepare-DC and print per sheet, end. No printer, or a job the spooler refuses, is told to
    // the user; a job that failed part-way is aborted, never finished half-printed.
    void OnFilePrint();

    CDocument* m_pDocument = nullptr;
    // The view is deleted with its window (set by the splitter that made the window).
    BOOL m_bAutoDelete = FALSE;

protected:
    // The job's page range and printer; FALSE ends printing before anything is printed.
    virtual BOOL OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info) {}
    virtual void OnPrint(CDC* dc, CPrintInfo* info) { OnDraw(dc); }
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) {}
    // Makes the job's printer DC: the printer named by the shell's print-to start, else the one
    // chosen with the print set-up, else the system's default. No printer: the user is told, FALSE.
    BOOL DoPreparePrinting(CPrintInfo* info);

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void PostNcDestroy() override;
};
