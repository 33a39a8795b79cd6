// The one document: the open data file, its template and form, the page tree, the link with
// the central and the comparison of what was read.
#pragma once
#include "framework/CDocument.h"
#include "forms/MemoryBlock.h"
#include "forms/LogDefinitions.h"

class TulkView;
class TulkTreeView;

class TulkDoc : public CDocument {
public:
    TulkDoc();
    ~TulkDoc() override;

    BOOL OnNewDocument() override;
    void DeleteContents() override;
    BOOL SaveModified() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    int GetState() const { return state; }
    TulkTreeView* GetTreeView() const;
    TulkView* GetFormView() const;

    // The transfer worker's messages, handed over by the main frame; the document owns what they carry.
    void OnJobStarted() {}
    void OnJobFinished(int result);
    void OnSystemNameRead(CString* name, bool proceed);
    void OnMemoryBlock(MemoryBlock* block);
    void SetProgressPos(int pos);
    void SetProgressText(const CString* text);

private:
    void OnFileSave();

    CString fileTimeText;
    int currentPage = -1;
    LogDefinitions logDefinitions;
    int state = 0; // 0 idle, 1 reading, 2 writing
};

// Set by the first new-document request of the run (the framework's own at start).
extern BOOL FirstNewDocumentDone;
// Typing in an edit box inserts while TRUE and overwrites while FALSE.
extern BOOL InsertMode;
