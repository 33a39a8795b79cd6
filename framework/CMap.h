// Hash map keyed by value; iteration order is the hash table's own.
#pragma once
#include <unordered_map>

// Wraps std::unordered_map; V needs a default constructor wherever SetAt or operator[] is used,
// since both go through the table's own operator[].
template <class K, class V>
class CMap {
public:
    using Table = std::unordered_map<K, V>;
    virtual ~CMap() = default;
    // On a miss, out keeps the value the caller gave it.
    bool Lookup(const K& k, V& out) const
    {
        auto it = t_.find(k);
        if (it == t_.end()) return false;
        out = it->second;
        return true;
    }
    // The pointer survives later insertions, but not the removal of its key or RemoveAll.
    V* Find(const K& k) { auto it = t_.find(k); return it == t_.end() ? nullptr : &it->second; }
    void SetAt(const K& k, const V& v) { t_[k] = v; }
    // A missing key is inserted with a default value, so even reading can grow the map.
    V& operator[](const K& k) { return t_[k]; }
    bool RemoveKey(const K& k) { return t_.erase(k) > 0; }
    void RemoveAll() { t_.clear(); }
    int GetCount() const { return int(t_.size()); }
    bool IsEmpty() const { return t_.empty(); }
    typename Table::iterator begin() { return t_.begin(); }
    typename Table::iterator end() { return t_.end(); }
    typename Table::const_iterator begin() const { return t_.begin(); }
    typename Table::const_iterator end() const { return t_.end(); }

private:
    Table t_;
};
