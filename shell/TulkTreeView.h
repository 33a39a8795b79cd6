// The page tree: the loaded template's pages under one root item, grouped as the template says.
// Each page item's icon tells whether it is shown, differs from the stored file, or is not yet read.
#pragma once
#include <vector>
#include "framework/CTreeView.h"
#include "framework/CImageList.h"

class TulkDoc;

class TulkTreeView : public CTreeView {
public:
    enum Image { Root, GroupClosed, GroupOpen, PageItem, PageSelected, PageChanged, PageChangedSelected, PageUnavailable };
    static const BYTE kUnavailable = 1;
    static const BYTE kChanged = 2;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM) override {}
    TulkDoc* GetDocument() const;

    // Selects the page (the document shows it) and gives the tree the keys when the main window
    // is the active one.
    void SelectPage(int page);
    void MarkAllUnavailable();
    void MarkAvailable(int page);
    void MarkChanged(int page);
    void ClearChanged();
    void ResetStates();
    // Every page's state, to be given back later to the same tree.
    const std::vector<BYTE>& GetStates() const { return states; }
    void SetStates(const std::vector<BYTE>& pageStates);
    int GetCurrentPage() const { return currentPage; }
    BYTE GetPageState(int page) const { return page >= 0 && page < int(states.size()) ? states[size_t(page)] : 0; }
    // The image an item shows (for tests and the icons).
    int GetItemImage(HTREEITEM item) const;
    HTREEITEM GetPageItem(int page);

    // Filling by the document.
    HTREEITEM AddItem(const CString& label, int image, int data, HTREEITEM parent);
    void DeleteAllItems();
    void Expand(HTREEITEM item);

protected:
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    void CollectPageItems(HTREEITEM first);
    void SetBit(int page, BYTE bit, bool on);
    void UpdateIcon(int page);
    void SetCurrentPage(int page);
    void OnSelChanged(const NMTREEVIEWA* nm);
    void OnItemExpanded(const NMTREEVIEWA* nm);

    CImageList images;
    int currentPage = -1;
    std::vector<HTREEITEM> pageItems;
    std::vector<BYTE> states;
};
