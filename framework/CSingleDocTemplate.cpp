/*
 * Makes the document and its frame on the first open and reuses both for later ones, loading only
 * new content into them. The document exists before the frame, because the frame's creation
 * receives it through the create context. Content is loaded next, and a new frame gets its initial
 * update only after that has succeeded.
 */
#include "framework/CSingleDocTemplate.h"
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"

CSingleDocTemplate::CSingleDocTemplate(UINT id, std::function<CDocument*()> newDocument,
                                       std::function<CFrameWnd*()> newFrame)
    : m_id(id), m_newDocument(std::move(newDocument)), m_newFrame(std::move(newFrame))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_frame;
    delete m_doc;
}

void CSingleDocTemplate::CloseDocument(CDocument* doc)
{
    if (!doc || doc != m_doc) return;
    // Cleared before the delete, so GetDocument does not hand out the object while its destructor
    // runs.
    m_doc = nullptr;
    delete doc;
}

CString CSingleDocTemplate::GetDocString(int index) const
{
    CString all = LoadStr(m_id);
    // Each round drops one leading field. For "A\nB\nC" and index 1 the rest is "B\nC", and the
    // cut at the next newline gives "B". An index past the last field gives an empty string.
    for (int i = 0; i < index; ++i) {
        int nl = all.Find('\n');
        if (nl < 0) return CString();
        all = all.Mid(nl + 1);
    }
    int nl = all.Find('\n');
    return nl < 0 ? all : all.Left(nl);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    bool created = false;
    if (!m_doc) {
        m_doc = m_newDocument();
        m_doc->m_pDocTemplate = this;
        CCreateContext context;
        context.m_pCurrentDoc = m_doc;
        m_frame = m_newFrame();
        if (!m_frame->LoadFrame(m_id, &context)) {
            delete m_frame;
            m_frame = nullptr;
            delete m_doc;
            m_doc = nullptr;
            return nullptr;
        }
        created = true;
    }
    BOOL ok;
    if (path) {
        ok = m_doc->OnOpenDocument(path);
        // The path is taken over only after a successful load, so a refused file does not rename
        // the document.
        if (ok) m_doc->SetPathName(path, FALSE);
    } else {
        ok = m_doc->OnNewDocument();
    }
    // When the document was there before, a refusal returns null but leaves the document and frame
    // standing.
    if (!ok) {
        if (created) {
            // A frame made for a document that refused goes again.
            m_frame->DestroyWindow();
            delete m_frame;
            m_frame = nullptr;
            delete m_doc;
            m_doc = nullptr;
        }
        return nullptr;
    }
    if (created) m_frame->InitialUpdateFrame(m_doc, makeVisible);
    m_frame->UpdateFrameTitle(m_doc->GetTitle());
    return m_doc;
}
