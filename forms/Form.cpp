/*
 * Owns the pages of one form and shows at most one of them in the parent window, passing calls by
 * page number on to the page concerned. The parent must be set before ShowPage, which creates the
 * controls in it; pages may be added before or after that. Help and picture files are accepted
 * only inside their own folders under the program folder.
 */
#include "forms/Form.h"
#include "forms/CDib.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "forms/Page.h"
#include "forms/SafeName.h"
#include "forms/VisualDataBase.h"
#include "framework/CWnd.h"
#include "framework/WinHelp.h"

Form::Form(const CString& systemName) : systemName_(systemName)
{
    ModifiedNotified = FALSE;
}

Form::~Form()
{
    // No window, Tab-order entry or event of this form may outlive it.
    if (current_) HidePage();
    for (Page* p : pages_) delete p;
    pages_.clear();
    itemLists_.clear();
    headings_.clear();
    pictures_.clear();
    // The help program is told to quit only if this form opened it.
    if (helpOpened_) {
        CWnd* main = AfxGetMainWnd();
        AfxWinHelp(main ? main->GetSafeHwnd() : nullptr, helpFile_, HELP_QUIT, 0);
    }
}

void Form::InitializePages()
{
    for (Page* p : pages_) p->Initialize();
}

void Form::AddPage(Page* page)
{
    // The form owns the page from here on and deletes it in its destructor.
    pages_.push_back(page);
    if (parent_) GiveFormView(page);
}

void Form::SetParentWnd(HWND view)
{
    parent_ = view;
    for (Page* p : pages_) GiveFormView(p);
}

void Form::GiveFormView(Page* page) const
{
    std::vector<Visual*> controls;
    page->GetControls(controls);
    // Controls not derived from VisualDataBase are passed over.
    for (Visual* c : controls)
        if (auto* bound = dynamic_cast<VisualDataBase*>(c)) bound->SetFormView(parent_);
}

void Form::ShowPage(int page)
{
    Page* p = GetPage(page);
    // Asking for the page already shown leaves its windows as they are.
    if (p == current_) return;
    if (current_) HidePage();
    p->CreateControls(parent_);
    current_ = p;
}

void Form::HidePage()
{
    if (!current_) return;
    Page* p = current_;
    // Cleared before the windows go, so a HidePage call made during their destruction finds
    // nothing to do.
    current_ = nullptr;
    p->DestroyControls();
}

CSize Form::GetPageSize(int page) const
{
    return GetPage(page)->GetSize();
}

void Form::GetPageMarkPoints(int page, std::vector<CPoint>& out) const
{
    GetPage(page)->GetMarkPoints(out);
}

BOOL Form::ComparePageData(int page, CDataMap* a, CDataMap* b)
{
    return GetPage(page)->CompareData(a, b);
}

BOOL Form::StorePageValues(int page, CDataMap* map, BOOL noSync)
{
    GetPage(page)->StoreValues(map, noSync);
    return TRUE;
}

void Form::ClearModified()
{
    ModifiedNotified = FALSE;
}

void Form::SwapAllValues()
{
    for (Page* p : pages_) p->SwapValues();
}

void Form::GetPageControls(std::vector<Visual*>& out, int page) const
{
    GetPage(page)->GetControls(out);
}

void Form::CollectLayoutPrintItems(CPtrList* out, int page)
{
    GetPage(page)->CollectLayoutPrintItems(out);
}

void Form::SetHelpFile(const CString& path)
{
    // Emptied first, so a refused path leaves the form without help and not with the previous
    // file.
    helpFile_.Empty();
    if (path.IsEmpty()) return;
    CString folder = GetProgramDir() + Names::HelpDir;
    if (path.GetLength() <= folder.GetLength() || path.Left(folder.GetLength()).CompareNoCase(folder) != 0) return;
    // The matching start alone is not enough: a rest beginning with "..\" would lead out of the
    // folder again.
    if (!IsNameInsideFolder(path.Mid(folder.GetLength()))) return;
    helpFile_ = path;
}

void Form::ShowHelp()
{
    if (helpFile_.IsEmpty()) return;
    helpOpened_ = TRUE;
    CWnd* main = AfxGetMainWnd();
    AfxWinHelp(main ? main->GetSafeHwnd() : nullptr, helpFile_, HELP_FINDER, 0);
}

void Form::AddItemList(ItemList* list)
{
    itemLists_.emplace_back(list);
}

void Form::AddPrintHeading(const CString& text, int position)
{
    headings_.push_back(PrintHeading{text, position});
}

CDib* Form::GetPicture(const CString& name)
{
    for (int i = 0; i < pictureNames_.GetSize(); ++i)
        if (pictureNames_[i] == name) return pictures_[size_t(i)].get();
    if (!IsNameInsideFolder(name)) return nullptr;
    auto dib = std::make_unique<CDib>();
    if (!dib->OpenMappedFile(GetProgramDir() + Names::PicturesDir + name, TRUE)) return nullptr;
    // Names and pictures share their index, so both are added only after the file has opened; a
    // failed name is tried again next time. The form keeps ownership, and the returned pointer
    // stays valid as the list grows.
    pictureNames_.Add(name);
    pictures_.push_back(std::move(dib));
    return pictures_.back().get();
}
