// The option lists of list boxes: shown text and stored value of each option, in template order.
// The form owns the lists; a list owns its options; list boxes only point to a list.
#pragma once
#include <memory>
#include <vector>
#include "framework/CString.h"

struct ListItem {
    CString text;   // shown in the list
    CString value;  // stored in the field
};

class ItemList {
public:
    void Add(const CString& text, const CString& value) { items_.push_back(std::make_unique<ListItem>(ListItem{text, value})); }
    int GetCount() const { return int(items_.size()); }
    const ListItem& GetAt(int i) const { return *items_.at(size_t(i)); }

private:
    std::vector<std::unique_ptr<ListItem>> items_;
};
