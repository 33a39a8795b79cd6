// The data items of one form, data file, compared page or write job, keyed by the raw bit
// address. It owns its items; items taken out with Remove live until the map is destroyed.
// Iteration is in ascending key order.
#pragma once
#include <map>
#include <memory_resource>
#include <vector>
#include "forms/BlockPool.h"
#include "forms/DataItem.h"

class CDataMap {
public:
    // An entry left empty by Remove holds null; iterations skip it.
    using Items = std::pmr::map<int, DataItem*>;

    CDataMap() = default;
    CDataMap(const CDataMap&) = delete;
    CDataMap& operator=(const CDataMap&) = delete;
    virtual ~CDataMap();

    Items& GetItems() { return items_; }
    const Items& GetItems() const { return items_; }
    int GetCount() const;
    void Clear();
    DataItem* GetOrCreate(BitAddress address);
    DataItem* Set(const DataItem* src);
    void Remove(DataItem* item);
    DataItem* Find(int key) const;

private:
    DataItem* NewItem(BitAddress address);
    void DeleteItem(DataItem* item);

    // A form holds tens of thousands of items: they and the map's nodes come from one pool
    // rather than a heap block each.
    BlockPool pool_;
    Items items_{&pool_};
    std::vector<DataItem*> removed_;
};
