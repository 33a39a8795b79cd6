// One document, one frame: the document string's fields, and the order in which the document,
// the frame (whose creation makes the views) and the first document content are made.
#pragma once
#include <functional>
#include "framework/CCmdTarget.h"
#include "framework/CString.h"

class CDocument;
class CFrameWnd;

class CSingleDocTemplate : public CCmdTarget {
public:
    CSingleDocTemplate(UINT id, std::function<CDocument*()> newDocument, std::function<CFrameWnd*()> newFrame);
    ~CSingleDocTemplate() override;

    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    CString GetDocString(int index) const;
    UINT GetResourceId() const { return m_id; }
    // A null path makes a new document. Null when the document refused.
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
    CDocument* GetDocument() const { return m_doc; }
    // The document is closed: it is deleted here.
    void CloseDocument(CDocument* doc);
    CFrameWnd* GetFrame() const { return m_frame; }

private:
    UINT m_id;
    std::function<CDocument*()> m_newDocument;
    std::function<CFrameWnd*()> m_newFrame;
    CDocument* m_doc = nullptr;
    CFrameWnd* m_frame = nullptr;
};
