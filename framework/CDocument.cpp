/*
 * Keeps a document's path, its modified state and the list of views showing it. AddView and
 * RemoveView keep the list and each view's m_pDocument in step, and UpdateAllViews spreads a
 * change through that list. The new, open and save methods here only reset state and handle no
 * file content, which is left to derived classes. SaveModified asks before changes are lost, with
 * FALSE meaning stop.
 */
#include "framework/CDocument.h"
#include "framework/CView.h"
#include "framework/AfxMessageBox.h"
#include "framework/CSingleDocTemplate.h"

CDocument::~CDocument()
{
    // Views may outlive the document, so their pointers to it are cleared.
    for (CView* v : m_views) v->m_pDocument = nullptr;
}

void CDocument::SetPathName(const char* path, BOOL)
{
    m_strPathName = path;
    CString title = m_strPathName;
    int slash = title.ReverseFind('\\');
    // "C:\docs\a.txt" has its last backslash at 7, so the title becomes "a.txt"; a path without
    // one is used whole.
    if (slash >= 0) title = title.Mid(slash + 1);
    SetTitle(title);
}

void CDocument::GetHeldPaths(std::vector<CString>& paths) const
{
    if (!m_strPathName.IsEmpty()) paths.push_back(m_strPathName);
}

void CDocument::AddView(CView* view)
{
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    for (auto it = m_views.begin(); it != m_views.end(); ++it)
        if (*it == view) {
            m_views.erase(it);
            view->m_pDocument = nullptr;
            return;
        }
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint)
{
    // A null sender updates every view. OnUpdate must not add or remove views, as that would
    // invalidate this loop.
    for (CView* v : m_views)
        if (v != sender) v->OnUpdate(sender, hint);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    // Cleared after DeleteContents, so that emptying the document does not count as a change.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char*)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char*)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    switch (AfxMessageBox("Spara \xE4ndringarna?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    // A failed save returns FALSE as well, so the caller stops and the changes are kept.
    case IDYES: return OnSaveDocument(m_strPathName);
    default: return TRUE;
    }
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
    // Kept as the last step, so nothing here uses the document after the template has closed it.
    if (m_pDocTemplate) m_pDocTemplate->CloseDocument(this);
}
