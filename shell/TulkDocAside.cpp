// A read from the central builds its result in a form of its own, shown while it arrives; the
// document as it was waits aside and comes back whole when the read does not complete.
#include "shell/DocumentAside.h"
#include "shell/TulkTreeView.h"
#include "shell/TulkView.h"
#include "framework/CFrameWnd.h"
#include "forms/VisualDataBase.h"
#include <utility>

void TulkDoc::ExchangeInstallation(DocumentAside& other)
{
    std::swap(static_cast<InstallationState&>(*this), static_cast<InstallationState&>(other));
    theEvents.Swap(other.events);
    std::swap(AltTransferMode, other.altTransferMode);
    std::swap(ModifiedNotified, other.modifiedNotified);
    for (int i = 0; i < kUserNameCount; ++i) std::swap(UserNameTable[i], other.userNames[size_t(i)]);
    const CString path = GetPathName(), title = GetTitle();
    const BOOL modified = IsModified();
    SetPathName(other.path);
    SetTitle(other.title);
    SetModifiedFlag(other.modified);
    other.path = path;
    other.title = title;
    other.modified = modified;
}

void TulkDoc::SetDocumentAside()
{
    auto saved = std::make_unique<DocumentAside>();
    if (form) {
        form->HidePage();
        if (TulkView* view = GetFormView()) view->ForgetPageControls();
    }
    // Without a form nothing is shown; the tree keeps its items until the read's template comes.
    if (TulkTreeView* tree = GetTreeView()) saved->treeStates = tree->GetStates();
    ExchangeInstallation(*saved);
    aside = std::move(saved);
}

void TulkDoc::GetHeldPaths(std::vector<CString>& paths) const
{
    CDocument::GetHeldPaths(paths);
    if (aside && !aside->path.IsEmpty()) paths.push_back(aside->path);
}

void TulkDoc::RestoreDocument()
{
    if (!aside) return;
    std::unique_ptr<DocumentAside> saved = std::move(aside);
    DeleteForm();
    // What is left of the read (its events, log definitions, tree) goes with saved.
    ExchangeInstallation(*saved);
    FillPageTree();
    TulkTreeView* tree = GetTreeView();
    if (tree) tree->SetStates(saved->treeStates);
    const int page = currentPage;
    currentPage = -1;
    if (form && page >= 0 && page < form->GetPageCount()) {
        if (tree) tree->SelectPage(page);
        if (currentPage != page) SetPage(page);
    } else if (TulkView* view = GetFormView()) {
        view->OnUpdate(nullptr, 0);
        view->Invalidate(TRUE);
    }
    // The bars at once (the status bar's modified mark and file date): what follows is a box,
    // and no idle update runs while it is open.
    if (TulkView* view = GetFormView())
        if (CFrameWnd* frame = view->GetParentFrame()) frame->OnIdleUpdateCmdUI();
}

void TulkDoc::AbandonRead()
{
    if (state != 1) return;
    readAbandoned = TRUE;
    ::SetEvent(job.abortEvent.Get());
    RestoreDocument();
}
