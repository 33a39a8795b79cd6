// The data a frame and its views show: path, modified flag, views.
#pragma once
#include <vector>
#include "framework/CCmdTarget.h"
#include "framework/CString.h"

class CView;
class CSingleDocTemplate;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* path, BOOL addToRecent = TRUE);
    // Every file the document shows or will show again: its own, and one it keeps aside while
    // busy. None of them may be removed under it.
    virtual void GetHeldPaths(std::vector<CString>& paths) const;
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title) { m_strTitle = title; }
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    CView* GetView(size_t index) const { return index < m_views.size() ? m_views[index] : nullptr; }
    void UpdateAllViews(CView* sender, LPARAM hint = 0);

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    virtual BOOL OnSaveDocument(const char* path);
    virtual void DeleteContents() {}
    // FALSE when the user wants to keep the document open.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(class CFrameWnd* frame) { return SaveModified(); }
    // The document's window is going: its contents are cleared and its template deletes it.
    virtual void OnCloseDocument();

    CSingleDocTemplate* m_pDocTemplate = nullptr;

protected:
    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
};
