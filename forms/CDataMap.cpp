#include "forms/CDataMap.h"

CDataMap::~CDataMap()
{
    Clear();
    for (DataItem* item : removed_) {
        item->ClearText();
        delete item;
    }
}

int CDataMap::GetCount() const
{
    int n = 0;
    for (const auto& e : items_)
        if (e.second) ++n;
    return n;
}

void CDataMap::Clear()
{
    for (auto& e : items_) {
        if (!e.second) continue;
        e.second->ClearText();
        delete e.second;
    }
    items_.clear();
}

DataItem* CDataMap::GetOrCreate(BitAddress address)
{
    DataItem*& slot = items_[address.GetValue()];
    if (!slot) slot = new DataItem(address);
    return slot;
}

DataItem* CDataMap::Set(const DataItem* src)
{
    DataItem* item = GetOrCreate(src->GetAddress());
    item->CopyFrom(*src);
    return item;
}

void CDataMap::Remove(DataItem* item)
{
    if (!item) return;
    auto it = items_.find(item->GetAddress().GetValue());
    if (it == items_.end() || it->second != item) return;
    item->ClearText();
    removed_.push_back(item);
    it->second = nullptr;
}

DataItem* CDataMap::Find(int key) const
{
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}
