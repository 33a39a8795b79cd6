#include "shell/TulkDoc.h"
#include "shell/DocumentAside.h"
#include "framework/CWaitCursor.h"
#include "shell/MainFrame.h"
#include "shell/TulkView.h"
#include "shell/TulkTreeView.h"
#include "shell/ControlNavigation.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "files/NewFormDlg.h"
#include "files/SeekDlg.h"
#include "files/TempKeys.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/Page.h"
#include "forms/SameFile.h"
#include "forms/Parser.h"
#include "forms/InsertMode.h"
#include "forms/TextHelpers.h"
#include "framework/AfxIds.h"
#include "framework/AfxMessageBox.h"
#include "framework/CFrameWnd.h"
#include "framework/CSplitterWnd.h"
#include "framework/ModalLoop.h"
#include "framework/PathLimit.h"
#include "res/resource.h"

BOOL FirstNewDocumentDone = FALSE;
int AltTransferMode = 0;

namespace {
// The key of an index line: the text before its first TAB, the whole line without one.
CString FirstColumn(const CString& line)
{
    int tab = line.Find('\t');
    return tab < 0 ? line : line.Left(tab);
}

// The document that made the search dialog deletes it.
TulkDoc* gSeekDlgOwner = nullptr;
}

TulkDoc::TulkDoc()
{
    // The search dialog lives as long as the document: made hidden now, without a parent.
    if (!theSeekDlg) {
        theSeekDlg = new SeekDlg(nullptr);
        gSeekDlgOwner = this;
    }
    OnCmd(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnUpdate(ID_FILE_OPEN, [this](CCmdUI* ui) { ui->Enable(state != 1); });
    OnCmd(ID_FILE_NEW, [this] { OnFileNew(); });
    OnUpdate(ID_FILE_NEW, [this](CCmdUI* ui) { ui->Enable(state != 1); });
    OnCmd(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnUpdate(ID_FILE_SAVE, [this](CCmdUI* ui) { ui->Enable(HasForm() && state != 1); });
    OnCmd(57604, [this] { OnFileSaveAsNew(); });
    OnUpdate(57604, [this](CCmdUI* ui) { ui->Enable(HasForm() && state != 1); });
    OnCmd(32847, [this] { OnExportAs(); });
    OnUpdate(32847, [this](CCmdUI* ui) { ui->Enable(HasForm() && state != 1); });
    // A read holds the open document aside, where it could not follow an import of its file.
    OnCmd(32848, [this] { OnImportAs(); });
    OnUpdate(32848, [this](CCmdUI* ui) { ui->Enable(state != 1); });
    OnCmd(32775, [this] { OnExport(); });
    OnCmd(32774, [this] { OnImport(); });
    OnUpdate(32774, [this](CCmdUI* ui) { ui->Enable(state != 1); });
    OnCmd(32773, [this] { OnPrevPage(); });
    OnUpdate(32773, [this](CCmdUI* ui) { ui->Enable(HasForm()); });
    OnCmd(32776, [this] { OnNextPage(); });
    OnUpdate(32776, [this](CCmdUI* ui) { ui->Enable(HasForm()); });
    OnUpdate(ID_INDICATOR_MOD, [this](CCmdUI* ui) { ui->Enable(IsModified()); });
    OnUpdate(ID_INDICATOR_INS, [](CCmdUI* ui) { ui->Enable(InsertMode); });
    OnUpdate(ID_INDICATOR_DATE, [this](CCmdUI* ui) { ui->SetText(fileTimeText); });
    OnCmd(32799, [] { InsertMode = !InsertMode; });
    OnUpdate(ID_FILE_PRINT_DIRECT, [this](CCmdUI* ui) { ui->Enable(HasForm() && state != 1); });
    OnUpdate(ID_FILE_PRINT_PREVIEW, [this](CCmdUI* ui) { ui->Enable(HasForm() && state != 1); });
    OnCmd(32807, [this] { OnComputerId(); });
    OnCmd(32811, [this] { if (form) form->ShowHelp(); });
    OnUpdate(32811, [this](CCmdUI* ui) { ui->Enable(HasForm() && templateHasHelp); });
    OnCmd(32800, [this] { OnCreateIndex(); });
    OnCmd(32804, [this] { OnPersonalPassword(); });
    OnCmd(32805, [this] { OnUsers(); });
    OnCmd(32802, [this] { OnSystemPassword(); });
    OnCmd(32841, [this] { OnViewLog(); });
    OnUpdate(32841, [this](CCmdUI* ui) { ui->Enable(HasForm() && state != 1); });
    OnCmd(32836, [this] { OnPrintSettings(); });
    OnCmd(32793, [this] { if (TulkView* v = GetFormView()) MoveControlFocus(*v, FALSE); });
    OnCmd(32794, [this] { if (TulkView* v = GetFormView()) MoveControlFocus(*v, TRUE); });
    RegisterTransferCommands();
}

TulkDoc::~TulkDoc()
{
    StopWorker();
    if (gSeekDlgOwner == this) {
        delete theSeekDlg;
        theSeekDlg = nullptr;
        gSeekDlgOwner = nullptr;
    }
    DeleteForm();
    logDefinitions.clear();
}

void TulkDoc::DeleteForm()
{
    if (!form) return;
    form->HidePage();
    // The page view holds the shown page's controls; a new form may come to the same address.
    if (TulkView* view = GetFormView()) view->ForgetPageControls();
    form.reset();
}

TulkTreeView* TulkDoc::GetTreeView() const
{
    return dynamic_cast<TulkTreeView*>(GetView(0));
}

TulkView* TulkDoc::GetFormView() const
{
    return dynamic_cast<TulkView*>(GetView(1));
}

void TulkDoc::SetPathName(const char* path, BOOL)
{
    // No recent-file list is kept.
    CDocument::SetPathName(path, FALSE);
}

int TulkDoc::GetPageCount() const
{
    return form ? form->GetPageCount() : 0;
}

void TulkDoc::SetPage(int page)
{
    if (!form || page < 0 || page >= form->GetPageCount()) return;
    if (page == currentPage && form->GetCurrentPage() == form->GetPage(page)) return;
    currentPage = page;
    TulkView* view = GetFormView();
    if (view) view->SendMessage(WM_SETREDRAW, FALSE, 0);
    form->HidePage();
    UpdateAllViews(reinterpret_cast<CView*>(GetTreeView()));
    form->ShowPage(page);
    if (view) {
        view->OnUpdate(nullptr, 0);
        view->SendMessage(WM_SETREDRAW, TRUE, 0);
        view->RedrawPage();
    }
}

CSize TulkDoc::GetPageSize(int page) const
{
    if (!form || page < 0 || page >= form->GetPageCount()) return CSize(0, 0);
    CSize s = form->GetPageSize(page);
    return CSize(s.cx + 10, s.cy + 10);
}

CSize TulkDoc::GetCurrentPageSize() const
{
    if (!form || currentPage < 0 || !form->GetCurrentPage()) return CSize(0, 0);
    return GetPageSize(currentPage);
}

void TulkDoc::GetMarkPoints(std::vector<CPoint>& out) const
{
    if (differs && form && currentPage >= 0 && form->GetCurrentPage()) form->GetPageMarkPoints(currentPage, out);
}

void TulkDoc::GetFileInfo(CString& system, CString& created, CString& changed, CString& computer) const
{
    if (!form) return;
    system = form->GetSystemName();
    UINT value;
    char letter;
    if (ParseFileId(ExtractFileTitle(GetPathName()), &value, &letter)) {
        created = FormatDate(value);
        computer = CString(letter);
    }
    UINT t = GetFileModTime(GetPathName());
    if (t != 0xFFFFFFFFu) changed = FormatDate(t);
}

void TulkDoc::GetPageControls(int page, std::vector<Visual*>& out) const
{
    if (form && page >= 0 && page < form->GetPageCount()) form->GetPageControls(out, page);
}

void TulkDoc::CollectLayoutPrintItems(int page, CPtrList* out) const
{
    if (form && page >= 0 && page < form->GetPageCount()) form->CollectLayoutPrintItems(out, page);
}

void TulkDoc::AssignNewFileName()
{
    // An ID counts the seconds: two new files made within one second (two "Spara som ny") would
    // be one name, and the second save would overwrite the other installation. The next second
    // not yet taken in "FILES\" names it instead.
    const int kMaxTries = 3600;
    const CString folder = GetProgramDir() + Names::FilesDir;
    CString id = NewFileId();
    UINT value = 0;
    char letter = 0;
    if (ParseFileId(id, &value, &letter))
        for (int tries = 0; tries < kMaxTries && FileExists(folder + id + Names::DataExt); ++tries)
            id = MakeFileId(++value, letter);
    SetPathName(folder + id + Names::DataExt);
    storedStamp = StampOf(GetPathName());
}

void TulkDoc::ClearChangeMarks()
{
    differs = FALSE;
    if (TulkTreeView* tree = GetTreeView()) tree->ClearChanged();
}

// ---- new, open, save, close -------------------------------------------------------------

void TulkDoc::OnFileOpen()
{
    if (!theSeekDlg || !theSeekDlg->m_hWnd) return;
    if (!theSeekDlg->IsWindowVisible()) theSeekDlg->ShowWindow(SW_SHOW);
    ::SetActiveWindow(theSeekDlg->m_hWnd);
    theSeekDlg->SetFocus();
}

void TulkDoc::OnFileNew()
{
    if (SaveModified() && OnNewDocument()) ClearChangeMarks();
}

BOOL TulkDoc::OnNewDocument()
{
    if (state == 1) return FALSE;
    BOOL asked = FirstNewDocumentDone;
    CString system, file;
    if (asked) {
        NewFormDlg dlg;
        if (dlg.DoModal() != IDOK) return FALSE;
        system = dlg.GetSystem();
        file = dlg.GetFormFile();
    }
    if (!CDocument::OnNewDocument()) return FALSE;
    if (!asked) {
        FirstNewDocumentDone = TRUE;
        return TRUE;
    }
    BOOL ok = LoadForm(system, TRUE, file, FALSE);
    if (ok) AssignNewFileName();
    return ok;
}

BOOL TulkDoc::OnOpenDocument(const char* path)
{
    if (state == 1) return FALSE;
    // A file dropped or opened from the search dialog while a box is open would free the form
    // whose control or event may be the box's opener, waiting on the stack.
    if (ModalLoop::IsOpen()) return FALSE;
    if (!SaveModified()) return FALSE;
    return ShowStoredFile(path);
}

BOOL TulkDoc::ShowStoredFile(const CString& path, const CString& formFile)
{
    DataFile file;
    CString key, system, password;
    // Taken before the file is read: a change made meanwhile is asked about at "Spara".
    const FileStamp stamp = StampOf(path);
    if (!file.ReadHeader(path, key, system, password, TRUE)) return FALSE;
    if (!AcceptPasswordMark(password)) return FALSE;
    if (!LoadForm(system, TRUE, formFile, FALSE)) return FALSE;
    // A file that fails to load part-way still shows what was read, after its message.
    // The document's own file: its user names are the ones the event log shows.
    file.Load(path, TRUE, DataFile::FillUserNames);
    ShowFileValues(*form, file.GetMap());
    if (TulkTreeView* tree = GetTreeView())
        for (int i = 0; i < form->GetPageCount(); ++i) tree->MarkAvailable(i);
    SetPathName(path);
    storedStamp = stamp;
    fileTimeText = FormatDate(GetFileModTime(path));
    ClearChangeMarks();
    // A run that began with this file had no empty start document: the next "Ny..." asks.
    FirstNewDocumentDone = TRUE;
    return TRUE;
}

BOOL TulkDoc::AcceptPasswordMark(const CString& mark)
{
    if (mark == SystemPassword || CheckTempKey(mark, TRUE)) return TRUE;
    AfxMessageBox(43, MB_OK);
    return FALSE;
}

void TulkDoc::ShowFileValues(Form& target, CDataMap& values)
{
    CDataMap none;
    for (int i = 0; i < target.GetPageCount(); ++i) target.ComparePageData(i, &values, &none);
}

BOOL TulkDoc::OnSaveDocument(const char* path)
{
    // A read's values are never stored; once a read is given up the document is its own again.
    if (!form || (state == 1 && !readAbandoned)) return FALSE;
    CString full = path;
    int slash = full.ReverseFind('\\');
    CString folder = full.Left(slash + 1), name = full.Mid(slash + 1);
    CString files = GetProgramDir() + Names::FilesDir;
    // The same folder however it is spelt: relative, in other letters' case, by another name.
    if (!IsSameFile(folder, files)) {
        int answer = AfxMessageBox(60, MB_YESNOCANCEL);
        if (answer == IDCANCEL) return FALSE;
        if (answer == IDYES) folder = files;
    }
    CString target = folder + name;
    if (target == full && !MayOverwriteStoredFile(target)) return FALSE;
    CDataMap values;
    for (int i = 0; i < form->GetPageCount(); ++i) form->StorePageValues(i, &values, FALSE);
    DataFile file;
    if (!file.Save(target, form->GetSystemName(), SystemPassword, values, TRUE)) return FALSE;
    SetModifiedFlag(FALSE);
    form->ClearModified();
    fileTimeText = FormatDate(GetFileModTime(target));
    SetPathName(target);
    storedStamp = StampOf(target);
    return TRUE;
}

BOOL TulkDoc::MayOverwriteStoredFile(const CString& path)
{
    // Another program or window saved the file since this document read or wrote it: its
    // stored edits would go without a word.
    if (!storedStamp || !IsSameFile(path, GetPathName())) return TRUE;
    const FileStamp now = StampOf(path);
    if (!now.exists || now == *storedStamp) return TRUE;
    return AfxMessageBoxF(IDS_STORED_FILE_CHANGED, MB_YESNO | MB_ICONQUESTION, ShortenedPath(path).c_str()) == IDYES;
}

BOOL TulkDoc::OnFileSave()
{
    CWaitCursor wait;
    if (!OnSaveDocument(GetPathName())) return FALSE;
    ClearChangeMarks();
    return TRUE;
}

void TulkDoc::OnFileSaveAsNew()
{
    if (state == 1) return;
    AssignNewFileName();
    if (OnSaveDocument(GetPathName())) ClearChangeMarks();
}

BOOL TulkDoc::SaveModified()
{
    if (!IsModified()) return TRUE;
    switch (AfxMessageBox(33, MB_YESNOCANCEL)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A save that fails or is refused keeps the document open: its edits are not lost.
        return OnFileSave();
    default:
        return TRUE;
    }
}

BOOL TulkDoc::CanCloseFrame(CFrameWnd* frame)
{
    if (state != 0) {
        if (AfxMessageBox(70, MB_YESNO | MB_DEFBUTTON2) == IDNO) return FALSE;
        // The read ends with the program: the save question is about the document as it was.
        AbandonRead();
    }
    return CDocument::CanCloseFrame(frame);
}

void TulkDoc::DeleteContents()
{
    SetModifiedFlag(FALSE);
    // A form that stays loaded reports the user's next change again.
    if (form) form->ClearModified();
    currentPage = -1;
    fileTimeText.Empty();
    CDocument::DeleteContents();
}

// ---- templates --------------------------------------------------------------------------

CString TulkDoc::TemplateKey(const CString& system) const
{
    return TemplateIndexKey(system);
}

int TulkDoc::CountTemplatesForSystem(const CString& system, CStringList* lines)
{
    CStringList words, found;
    words.AddTail(TemplateKey(system));
    if (!SearchIndex(Names::FormIndex, words, found)) return 0;
    if (lines) *lines = found;
    return found.GetCount();
}

CString TulkDoc::FindTemplateForSystem(const CString& system)
{
    CStringList lines;
    int n = CountTemplatesForSystem(system, &lines);
    if (n == 1) return FirstColumn(lines.GetHead());
    NewFormDlg dlg;
    if (n == 0) {
        if (AfxMessageBoxF(34, MB_YESNO | MB_ICONQUESTION, TemplateKey(system).c_str()) != IDYES) return CString();
    } else {
        dlg.SetSystem(TemplateKey(system));
    }
    return dlg.DoModal() == IDOK ? dlg.GetFormFile() : CString();
}

BOOL TulkDoc::LoadForm(const CString& system, BOOL selectFirst, const CString& formFile, BOOL keepIfSameSystem)
{
    CWaitCursor wait;
    bool keep = false;
    if (form && formFile.IsEmpty()) {
        // The loaded form is kept only when it is the one template of that system.
        CStringList lines;
        keep = CountTemplatesForSystem(system, &lines) == 1 && FirstColumn(lines.GetHead()) == templateFile;
    }
    if (!keep && !(form && keepIfSameSystem && system.Left(13) == form->GetSystemName().Left(13))) {
        CString file = formFile.IsEmpty() ? FindTemplateForSystem(system) : formFile;
        // No template chosen: the document stays as it was.
        if (file.IsEmpty()) return FALSE;
        if (file != templateFile || !form) {
            templateFile.Empty();
            DeleteContents();
            if (!LoadTemplate(system, file)) return FALSE;
            templateFile = file;
        }
    }
    if (!form) return FALSE;
    if (!keepIfSameSystem) {
        form->InitializePages();
        SetModifiedFlag(FALSE);
        form->ClearModified();
        TulkTreeView* tree = GetTreeView();
        if (tree) tree->ResetStates();
        currentPage = -1;
        if (selectFirst && form->GetPageCount() > 0 && tree) tree->SelectPage(0);
        if (auto* frame = dynamic_cast<MainFrame*>(GetFormView() ? GetFormView()->GetParentFrame() : nullptr)) {
            frame->GetSplitter().SetColumnInfo(0, 100, 0);
            frame->GetSplitter().RecalcLayout();
        }
    }
    return TRUE;
}

BOOL TulkDoc::LoadTemplate(const CString&, const CString& formFile)
{
    if (formFile.IsEmpty()) return FALSE;
    DeleteForm();
    logDefinitions.clear();
    std::vector<PageTreeEntry> entries;
    CString path;
    Form* read = nullptr;
    if (MakeFormFilePath(formFile, path)) {
        Parser parser;
        read = parser.Read(path, &entries, &logDefinitions, &AltTransferMode);
    } else {
        AfxMessageBoxF(11, MB_OK, formFile.c_str());
    }
    form.reset(read);
    treeEntries = std::move(entries);
    FillPageTree();
    if (!form) {
        logDefinitions.clear();
        treeEntries.clear();
        return FALSE;
    }
    if (TulkView* view = GetFormView()) form->SetParentWnd(view->m_hWnd);
    templateHasHelp = form->HasHelp();
    return TRUE;
}

void TulkDoc::FillPageTree()
{
    TulkTreeView* tree = GetTreeView();
    if (!tree) return;
    tree->SendMessage(WM_SETREDRAW, FALSE, 0);
    tree->DeleteAllItems();
    if (form && !treeEntries.empty()) {
        HTREEITEM root = tree->AddItem(treeEntries[0].name, 0, -1, TVI_ROOT);
        FillTree(treeEntries, 1, size_t(std::max(1, treeEntries[0].index)), root);
        tree->Expand(root);
    }
    tree->SendMessage(WM_SETREDRAW, TRUE, 0);
    tree->Invalidate();
}

void TulkDoc::FillTree(const std::vector<PageTreeEntry>& entries, size_t from, size_t to, void* parent)
{
    TulkTreeView* tree = GetTreeView();
    to = std::min(to, entries.size());
    size_t i = from;
    while (i < to) {
        const PageTreeEntry& e = entries[i];
        if (e.page) {
            tree->AddItem(e.name, 3, e.index, static_cast<HTREEITEM>(parent));
            ++i;
        } else {
            HTREEITEM group = tree->AddItem(e.name, 1, -1, static_cast<HTREEITEM>(parent));
            // A group's entries run to its index; one that points backwards ends the group here.
            size_t end = std::max(i + 1, std::min(size_t(std::max(0, e.index)), to));
            FillTree(entries, i + 1, end, group);
            i = end;
        }
    }
}

// ---- pages ------------------------------------------------------------------------------

void TulkDoc::OnNextPage()
{
    int n = GetPageCount();
    if (n < 1) return;
    int page = currentPage >= n - 1 ? 0 : currentPage + 1;
    if (TulkTreeView* tree = GetTreeView()) tree->SelectPage(page);
}

void TulkDoc::OnPrevPage()
{
    int n = GetPageCount();
    if (n < 1) return;
    int page = currentPage <= 0 ? n - 1 : currentPage - 1;
    if (TulkTreeView* tree = GetTreeView()) tree->SelectPage(page);
}
