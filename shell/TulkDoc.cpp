#include "shell/TulkDoc.h"
#include "shell/TulkView.h"
#include "shell/TulkTreeView.h"
#include "framework/AfxIds.h"
#include "framework/AfxMessageBox.h"
#include "framework/CFrameWnd.h"

BOOL FirstNewDocumentDone = FALSE;
BOOL InsertMode = TRUE;

TulkDoc::TulkDoc()
{
    OnCmd(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnUpdate(ID_FILE_SAVE, [this](CCmdUI* ui) { ui->Enable(FALSE && state != 1); });
    OnUpdate(ID_INDICATOR_MOD, [this](CCmdUI* ui) { ui->Enable(IsModified()); });
    OnUpdate(ID_INDICATOR_INS, [](CCmdUI* ui) { ui->Enable(InsertMode); });
    OnUpdate(ID_INDICATOR_DATE, [this](CCmdUI* ui) { ui->SetText(fileTimeText); });
    OnCmd(32799, [] { InsertMode = !InsertMode; });
}

TulkDoc::~TulkDoc() = default;

TulkTreeView* TulkDoc::GetTreeView() const
{
    return dynamic_cast<TulkTreeView*>(GetView(0));
}

TulkView* TulkDoc::GetFormView() const
{
    return dynamic_cast<TulkView*>(GetView(1));
}

BOOL TulkDoc::OnNewDocument()
{
    if (state == 1) return FALSE;
    if (!FirstNewDocumentDone) {
        if (!CDocument::OnNewDocument()) return FALSE;
        FirstNewDocumentDone = TRUE;
        return TRUE;
    }
    return FALSE;
}

void TulkDoc::DeleteContents()
{
    SetModifiedFlag(FALSE);
    currentPage = -1;
    fileTimeText.Empty();
    CDocument::DeleteContents();
}

BOOL TulkDoc::SaveModified()
{
    if (!IsModified()) return TRUE;
    switch (AfxMessageBox(33, MB_YESNOCANCEL)) {
    case IDCANCEL: return FALSE;
    case IDYES: OnFileSave(); return TRUE;
    default: return TRUE;
    }
}

BOOL TulkDoc::CanCloseFrame(CFrameWnd* frame)
{
    if (state != 0 && AfxMessageBox(70, MB_YESNO | MB_DEFBUTTON2) == IDNO) return FALSE;
    return CDocument::CanCloseFrame(frame);
}

void TulkDoc::OnFileSave()
{
}

void TulkDoc::OnJobFinished(int)
{
}

void TulkDoc::OnSystemNameRead(CString* name, bool)
{
    delete name;
}

void TulkDoc::OnMemoryBlock(MemoryBlock* block)
{
    delete block;
}

void TulkDoc::SetProgressPos(int)
{
}

void TulkDoc::SetProgressText(const CString*)
{
}
