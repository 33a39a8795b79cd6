// The data items of one form, data file, compared page or write job, keyed by the raw bit
// address. It owns its items; items taken out with Remove live until the map is destroyed.
// Iteration is in ascending key order.
#pragma once
#include <map>
#include <vector>
#include <memory>
#include "forms/DataItem.h"

class CDataMap {
public:
    // An entry left empty by Remove holds null; iterations skip it.
    using Items = std::map<int, DataItem*>;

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
    Items items_;
    std::vector<DataItem*> removed_;
};
