// One named page of a form. It owns all its controls, the radio buttons included, and walks them,
// the radio buttons aside (their group speaks for them), in file order.
#pragma once
#include <memory>
#include <vector>
#include <windows.h>
#include "framework/CString.h"
#include "framework/CPoint.h"
#include "framework/CSize.h"
#include "framework/CPtrList.h"

class Visual;
class CDataMap;

class Page {
public:
    explicit Page(const CString& name);
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    virtual ~Page();

    const CString& GetName() const { return name_; }
    // Every control except radio buttons: the controls the page walks.
    void AddControl(Visual* control);
    // Every control: the page deletes it.
    void AddOwned(Visual* control);
    // Room for as many controls as a page is expected to have.
    void Reserve(size_t owned, size_t ordered);
    size_t OwnedCount() const { return owned_.size(); }
    size_t OrderedCount() const { return ordered_.size(); }

    void Initialize();
    void SwapValues();
    void EnableControls(BOOL allowed);
    void CreateControls(HWND view);
    void DestroyControls();
    void GetControls(std::vector<Visual*>& out) const;
    void CollectLayoutPrintItems(CPtrList* out);
    CSize GetSize() const { return extent_; }
    void GetMarkPoints(std::vector<CPoint>& out) const;
    // a: the values kept for comparison, b: the values shown. TRUE when a control differs.
    BOOL CompareData(CDataMap* a, CDataMap* b);
    BOOL StoreValues(CDataMap* map, BOOL noSync);

private:
    CSize extent_;
    CString name_;
    std::vector<std::unique_ptr<Visual>> owned_;
    std::vector<Visual*> ordered_;
};
