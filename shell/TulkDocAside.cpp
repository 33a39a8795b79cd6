// A read from the central builds its result in a form of its own, shown while it arrives; the
// document as it was waits aside and comes back whole when the read does not complete.
#include "shell/DocumentAside.h"
#include "shell/TulkTreeView.h"
#include "shell/TulkView.h"
#include "forms/VisualDataBase.h"

void TulkDoc::SetDocumentAside()
{
    auto saved = std::make_unique<DocumentAside>();
    if (form) {
        form->HidePage();
        if (TulkView* view = GetFormView()) view->ForgetPageControls();
    }
    saved->form = std::move(form);
    // The form's events stay with it; the read's template brings its own.
    saved->events.Swap(theEvents);
    saved->logDefinitions.swap(logDefinitions);
    saved->treeEntries.swap(treeEntries);
    if (TulkTreeView* tree = GetTreeView()) saved->treeStates = tree->GetStates();
    saved->templateFile = templateFile;
    saved->path = GetPathName();
    saved->title = GetTitle();
    saved->fileTimeText = fileTimeText;
    saved->currentPage = currentPage;
    saved->altTransferMode = AltTransferMode;
    saved->modified = IsModified();
    saved->modifiedNotified = ModifiedNotified;
    saved->templateHasHelp = templateHasHelp;
    saved->differs = differs;
    saved->comparisonFound = comparisonFound;
    saved->showingDeviceValues = showingDeviceValues;
    for (int i = 0; i < kUserNameCount; ++i) saved->userNames[size_t(i)] = UserNameTable[i];
    // Without a form nothing is shown; the tree keeps its items until the read's template comes.
    currentPage = -1;
    templateFile.Empty();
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
    // The read's events go with what is left of the read.
    theEvents.Swap(saved->events);
    form = std::move(saved->form);
    logDefinitions.swap(saved->logDefinitions);
    treeEntries.swap(saved->treeEntries);
    templateFile = saved->templateFile;
    AltTransferMode = saved->altTransferMode;
    templateHasHelp = saved->templateHasHelp;
    SetPathName(saved->path);
    SetTitle(saved->title);
    fileTimeText = saved->fileTimeText;
    differs = saved->differs;
    comparisonFound = saved->comparisonFound;
    showingDeviceValues = saved->showingDeviceValues;
    SetModifiedFlag(saved->modified);
    for (int i = 0; i < kUserNameCount; ++i) UserNameTable[i] = saved->userNames[size_t(i)];
    FillPageTree();
    TulkTreeView* tree = GetTreeView();
    if (tree) tree->SetStates(saved->treeStates);
    currentPage = -1;
    const int page = saved->currentPage;
    if (form && page >= 0 && page < form->GetPageCount()) {
        if (tree) tree->SelectPage(page);
        if (currentPage != page) SetPage(page);
    } else if (TulkView* view = GetFormView()) {
        view->OnUpdate(nullptr, 0);
        view->Invalidate(TRUE);
    }
    ModifiedNotified = saved->modifiedNotified;
}

void TulkDoc::AbandonRead()
{
    if (state != 1) return;
    readAbandoned = TRUE;
    ::SetEvent(job.abortEvent.Get());
    RestoreDocument();
}
