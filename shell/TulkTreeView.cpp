/*
 * Drives a tree control whose leaf items stand for form pages and whose icons show the state of
 * each page. The document fills the tree through AddItem; the first page lookup then walks it and
 * keeps a map from page number to item. State bits are held by page number, and an icon is worked
 * out from those bits and the control's selection. A new selection, by the user or by SelectPage,
 * comes back through OnChildNotify, which makes the page current and has the document show it.
 * Deleting items empties both the map and the states.
 */
#include "shell/TulkTreeView.h"
#include "shell/TulkDoc.h"
#include "res/resource.h"

namespace {
// The tree control is set up by the first initial update of the run.
BOOL TreeSetUp = FALSE;
}

TulkDoc* TulkTreeView::GetDocument() const
{
    // Null when there is no document or it is of another class, so callers test the result.
    return dynamic_cast<TulkDoc*>(CView::GetDocument());
}

void TulkTreeView::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();
    // Both must hold: a view whose own image list has no handle is set up even when the flag is
    // already TRUE.
    if (TreeSetUp && images.GetSafeHandle()) return;
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, style | TVS_HASBUTTONS | TVS_HASLINES | TVS_DISABLEDRAGDROP);
    // Item images are indexes into this list, so the 16-pixel cells of the bitmap have to follow
    // the order of the Image enum.
    images.Create(IDB_TREE, 16, 0, RGB(255, 255, 255));
    TreeView_SetImageList(m_hWnd, images.GetSafeHandle(), TVSIL_NORMAL);
    TreeSetUp = TRUE;
}

// Siblings stand in the order of the calls. A data value of -1 marks an item without a page. Fill
// the tree before the first page lookup, because the collected map is not updated here.
HTREEITEM TulkTreeView::AddItem(const CString& label, int image, int data, HTREEITEM parent)
{
    TVINSERTSTRUCTA ins = {};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The insert message copies the text and does not write to it, so label need not outlive the
    // call.
    ins.item.pszText = const_cast<char*>(label.c_str());
    ins.item.iImage = ins.item.iSelectedImage = image;
    ins.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
}

void TulkTreeView::DeleteAllItems()
{
    TreeView_DeleteAllItems(m_hWnd);
    // Deleting every item reports each one; the states go with them.
    currentPage = -1;
    // The old handles are dead, and an empty map makes the next GetPageItem walk the new tree.
    pageItems.clear();
    states.clear();
}

void TulkTreeView::Expand(HTREEITEM item)
{
    TreeView_Expand(m_hWnd, item, TVE_EXPAND);
}

int TulkTreeView::GetItemImage(HTREEITEM item) const
{
    TVITEMA it = {};
    it.mask = TVIF_IMAGE | TVIF_HANDLE;
    it.hItem = item;
    // If the query fails, the zeroed structure gives 0, which is also the index of Root.
    SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    return it.iImage;
}

// Walks an item and its following siblings, finishing each group before going on. Only leaves
// enter the map; an item with children is passed over whatever its data is. If two leaves carry
// the same page, the later one wins.
void TulkTreeView::CollectPageItems(HTREEITEM item)
{
    for (; item; item = TreeView_GetNextSibling(m_hWnd, item)) {
        HTREEITEM child = TreeView_GetChild(m_hWnd, item);
        if (child) {
            CollectPageItems(child);
            continue;
        }
        TVITEMA it = {};
        it.mask = TVIF_PARAM | TVIF_HANDLE;
        it.hItem = item;
        SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
        if (it.lParam == -1) continue;
        // Items map to pages by their data, not their position.
        size_t page = size_t(it.lParam);
        // Leaves may come in any page order: page 4 met first makes the map five long, with
        // nullptr for pages 0 to 3 until their own leaves are met.
        if (pageItems.size() <= page) pageItems.resize(page + 1, nullptr);
        pageItems[page] = item;
    }
}

HTREEITEM TulkTreeView::GetPageItem(int page)
{
    // Empty means not collected yet, so a tree without page items is walked again at each call.
    if (pageItems.empty()) CollectPageItems(TreeView_GetRoot(m_hWnd));
    return page >= 0 && page < int(pageItems.size()) ? pageItems[size_t(page)] : nullptr;
}

// Grows the states with zeros as far as page. The other bit is left alone: state 3 with
// kUnavailable (1) switched off becomes 2.
void TulkTreeView::SetBit(int page, BYTE bit, bool on)
{
    if (page < 0) return;
    if (states.size() <= size_t(page)) states.resize(size_t(page) + 1, 0);
    if (on) states[size_t(page)] |= bit;
    else states[size_t(page)] &= BYTE(~bit);
}

void TulkTreeView::UpdateIcon(int page)
{
    HTREEITEM item = GetPageItem(page);
    if (!item) return;
    BYTE s = GetPageState(page);
    // This asks the control and not currentPage, so the selection must have moved before the icons
    // are updated.
    bool selected = TreeView_GetSelection(m_hWnd) == item;
    int image;
    // kUnavailable outranks kChanged: state 3 shows PageUnavailable, selected or not. State 2
    // gives PageChangedSelected on the selected item and PageChanged elsewhere.
    if (s & kUnavailable) image = PageUnavailable;
    else if (s & kChanged) image = selected ? PageChangedSelected : PageChanged;
    else image = selected ? PageSelected : PageItem;
    TVITEMA it = {};
    it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    it.hItem = item;
    // The control picks one of the two fields by selection; with both alike it shows the image
    // chosen here.
    it.iImage = it.iSelectedImage = image;
    SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
}

void TulkTreeView::SetCurrentPage(int page)
{
    int previous = currentPage;
    currentPage = page;
    if (previous >= 0) UpdateIcon(previous);
    UpdateIcon(page);
}

void TulkTreeView::SelectPage(int page)
{
    if (page < 0 || (GetPageState(page) & kUnavailable)) return;
    HTREEITEM item = GetPageItem(page);
    if (!item) return;
    if (TreeView_GetSelection(m_hWnd) == item) {
        // Selecting the selected item sends no notification; the page is shown all the same.
        SetCurrentPage(page);
        if (TulkDoc* doc = GetDocument()) doc->SetPage(page);
    } else {
        // The control reports the change during this call, and OnSelChanged has the document show
        // the page, so SetPage is not called in this branch.
        TreeView_SelectItem(m_hWnd, item);
        SetCurrentPage(page);
    }
    // The keys come to the tree only from the main window: a page shown while another window is
    // active (the progress dialog of a read, the search dialog) leaves them there.
    if (::GetActiveWindow() == ::GetAncestor(m_hWnd, GA_ROOT)) ::SetFocus(m_hWnd);
}

void TulkTreeView::MarkAllUnavailable()
{
    // GetPageItem in the condition fills the map before its size is read, and the size test
    // carries the loop across gaps. With items for pages 0 and 2 the map is 3 long, so page 1 is
    // marked too.
    for (int i = 0; GetPageItem(i) || i < int(pageItems.size()); ++i) {
        SetBit(i, kUnavailable, true);
        UpdateIcon(i);
    }
}

void TulkTreeView::MarkAvailable(int page)
{
    SetBit(page, kUnavailable, false);
    UpdateIcon(page);
}

void TulkTreeView::MarkChanged(int page)
{
    if (GetPageState(page) & kUnavailable) return;
    SetBit(page, kChanged, true);
    UpdateIcon(page);
}

void TulkTreeView::ClearChanged()
{
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] & kChanged) {
            states[i] &= BYTE(~kChanged);
            UpdateIcon(int(i));
        }
}

void TulkTreeView::ResetStates()
{
    for (size_t i = 0; i < states.size(); ++i) states[i] = 0;
    for (int i = 0; i < int(pageItems.size()); ++i) UpdateIcon(i);
}

void TulkTreeView::SetStates(const std::vector<BYTE>& pageStates)
{
    // The vector may be shorter than the map: GetPageState gives 0 past its end, so those pages
    // get the plain icons.
    states = pageStates;
    for (int i = 0; i < int(pageItems.size()); ++i) UpdateIcon(i);
}

void TulkTreeView::OnSelChanged(const NMTREEVIEWA* nm)
{
    int page = int(nm->itemNew.lParam);
    // Selecting an item without a page leaves the current page and the document as they are.
    if (page < 0) return;
    if (GetPageState(page) & kUnavailable) {
        ::MessageBeep(MB_ICONHAND);
        return;
    }
    SetCurrentPage(page);
    if (TulkDoc* doc = GetDocument()) doc->SetPage(page);
}

void TulkTreeView::OnItemExpanded(const NMTREEVIEWA* nm)
{
    if (nm->itemNew.hItem == TreeView_GetRoot(m_hWnd)) return;
    int image;
    if (nm->action == TVE_COLLAPSE) image = GroupClosed;
    else if (nm->action == TVE_EXPAND) image = GroupOpen;
    else return;
    TVITEMA it = {};
    it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    it.hItem = nm->itemNew.hItem;
    it.iImage = it.iSelectedImage = image;
    SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
}

BOOL TulkTreeView::OnChildNotify(UINT msg, WPARAM, LPARAM lp, LRESULT* result)
{
    if (msg != WM_NOTIFY) return FALSE;
    // Until the code is known only hdr may be read, since other notifications carry other
    // structures behind it.
    auto* nm = reinterpret_cast<NMTREEVIEWA*>(lp);
    switch (nm->hdr.code) {
    case TVN_SELCHANGINGA:
        // An unread page keeps the selection where the shown page is: a selected item whose page
        // is not shown could not be clicked into view later.
        if (nm->itemNew.lParam >= 0 && (GetPageState(int(nm->itemNew.lParam)) & kUnavailable)) {
            ::MessageBeep(MB_ICONHAND);
            *result = TRUE;
            return TRUE;
        }
        return FALSE;
    case TVN_SELCHANGEDA: OnSelChanged(nm); break;
    case TVN_ITEMEXPANDEDA: OnItemExpanded(nm); break;
    // Sent for each item that goes, so deleting even a single item forgets the map and the states
    // of all pages.
    case TVN_DELETEITEMA:
        currentPage = -1;
        pageItems.clear();
        states.clear();
        break;
    default: return FALSE;
    }
    *result = 0;
    return TRUE;
}
