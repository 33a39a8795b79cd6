/*
 * Keeps an ordered map from key to item pointer, with the items built by placement new in the
 * map's own pool. Remove empties the entry but parks the item, so pointers to it stay valid until
 * destruction. A later GetOrCreate for that key fills the entry with a new item.
 */
#include "forms/CDataMap.h"
#include <new>

CDataMap::~CDataMap()
{
    Clear();
    // Clear does not touch the parked items, so they are destroyed here while the pool still
    // exists.
    for (DataItem* item : removed_) DeleteItem(item);
}

DataItem* CDataMap::NewItem(BitAddress address)
{
    void* place = pool_.allocate(sizeof(DataItem), alignof(DataItem));
    return new (place) DataItem(address);
}

void CDataMap::DeleteItem(DataItem* item)
{
    item->~DataItem();
    pool_.deallocate(item, sizeof(DataItem), alignof(DataItem));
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
        if (e.second) DeleteItem(e.second);
    }
    items_.clear();
}

DataItem* CDataMap::GetOrCreate(BitAddress address)
{
    int key = address.GetValue();
    // Templates and data files list their items in ascending order: append without a search.
    auto at = items_.end();
    if (items_.empty() || items_.rbegin()->first < key) {
        at = items_.emplace_hint(items_.end(), key, nullptr);
    } else {
        at = items_.try_emplace(key, nullptr).first;
    }
    if (!at->second) at->second = NewItem(address);
    return at->second;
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
    // The identity test turns away an item already removed, which would otherwise be parked and
    // destroyed twice.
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
