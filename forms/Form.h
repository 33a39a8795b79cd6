// A loaded form template: its pages with their controls, the data items they are bound to, the
// system name, help file, option lists, print headings, picture cache and the two memory addresses
// that transfers need. The template reader fills it; the document owns it.
#pragma once
#include <memory>
#include <vector>
#include <windows.h>
#include "framework/CString.h"
#include "framework/CSize.h"
#include "framework/CPoint.h"
#include "framework/CPtrList.h"
#include "framework/CStringArray.h"
#include "forms/CDataMap.h"
#include "forms/ItemList.h"
#include "forms/PrintHeading.h"

class CDib;
class Page;
class Visual;

class Form {
public:
    explicit Form(const CString& systemName);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    // Every item a data control of the form is bound to; filled by the template reader.
    CDataMap items;
    // Byte addresses in the central's memory of the 8-byte file ID and of the system block; -1 none.
    int fileIdAddress = -1;
    int systemBlockAddress = -1;

    void InitializePages();
    void AddPage(Page* page);
    int GetPageCount() const { return int(pages_.size()); }
    // A page index outside 0 to GetPageCount() - 1 throws std::out_of_range.
    Page* GetPage(int page) const { return pages_.at(size_t(page)); }
    void SetParentWnd(HWND view);
    HWND GetParentWnd() const { return parent_; }
    void ShowPage(int page);
    void HidePage();
    Page* GetCurrentPage() const { return current_; }
    CSize GetPageSize(int page) const;
    void GetPageMarkPoints(int page, std::vector<CPoint>& out) const;
    const CString& GetSystemName() const { return systemName_; }
    BOOL ComparePageData(int page, CDataMap* a, CDataMap* b);
    BOOL StorePageValues(int page, CDataMap* map, BOOL noSync);
    void ClearModified();
    void SwapAllValues();
    void GetPageControls(std::vector<Visual*>& out, int page) const;
    void CollectLayoutPrintItems(CPtrList* out, int page);

    // The help file's full path. A path that does not lead to a file inside the program's "HELP\"
    // folder is refused: the form then has no help.
    void SetHelpFile(const CString& path);
    const CString& GetHelpFile() const { return helpFile_; }
    BOOL HasHelp() const { return !helpFile_.IsEmpty(); }
    void ShowHelp();

    void AddItemList(ItemList* list);
    int GetItemListCount() const { return int(itemLists_.size()); }
    void AddPrintHeading(const CString& text, int position);
    const std::vector<PrintHeading>& GetPrintHeadings() const { return headings_; }

    // The bitmap of that name in the program's "PICTURES\" folder, loaded once and shared; null
    // when it does not load (tried again at the next request) or when the name would lead
    // outside that folder.
    CDib* GetPicture(const CString& name);

private:
    // Gives the bound controls of a page the parent window, to tell of the first change.
    void GiveFormView(Page* page) const;

    HWND parent_ = nullptr;
    std::vector<Page*> pages_;
    Page* current_ = nullptr;
    CString systemName_;
    CString helpFile_;
    BOOL helpOpened_ = FALSE;
    std::vector<std::unique_ptr<ItemList>> itemLists_;
    std::vector<PrintHeading> headings_;
    CStringArray pictureNames_;
    std::vector<std::unique_ptr<CDib>> pictures_;
};
