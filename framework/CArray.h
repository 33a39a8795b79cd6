// Growable array with the framework's index-based interface.
#pragma once
#include <vector>
#include <stdexcept>

// Wraps a std::vector behind int indexes. Element access by GetAt, SetAt or operator[] throws
// std::out_of_range outside the array; a negative index becomes a huge size_t and fails the same
// check.
template <class T>
class CArray {
public:
    virtual ~CArray() = default;
    int GetSize() const { return int(v_.size()); }
    int GetCount() const { return int(v_.size()); }
    // Gives -1 for an empty array, so a loop up to and including it does not run.
    int GetUpperBound() const { return int(v_.size()) - 1; }
    bool IsEmpty() const { return v_.empty(); }
    void SetSize(int n) { v_.resize(n > 0 ? size_t(n) : 0); }
    int Add(const T& x) { v_.push_back(x); return int(v_.size()) - 1; }
    T& GetAt(int i) { return v_.at(size_t(i)); }
    const T& GetAt(int i) const { return v_.at(size_t(i)); }
    void SetAt(int i, const T& x) { v_.at(size_t(i)) = x; }
    void SetAtGrow(int i, const T& x)
    {
        if (i < 0) throw std::out_of_range("CArray index");
        // Fills the gap with default values: setting index 5 in an array of 2 makes 6 elements.
        if (size_t(i) >= v_.size()) v_.resize(size_t(i) + 1);
        v_[size_t(i)] = x;
    }
    T& operator[](int i) { return v_.at(size_t(i)); }
    const T& operator[](int i) const { return v_.at(size_t(i)); }
    void InsertAt(int i, const T& x, int count = 1)
    {
        // An index equal to the size is allowed and appends.
        if (i < 0 || size_t(i) > v_.size()) throw std::out_of_range("CArray index");
        v_.insert(v_.begin() + i, size_t(count), x);
    }
    void RemoveAt(int i, int count = 1)
    {
        if (i < 0 || count < 0 || size_t(i) + size_t(count) > v_.size()) throw std::out_of_range("CArray index");
        v_.erase(v_.begin() + i, v_.begin() + i + count);
    }
    void RemoveAll() { v_.clear(); }
    // The pointer is good only until the array next reallocates.
    T* GetData() { return v_.data(); }
    const T* GetData() const { return v_.data(); }

private:
    std::vector<T> v_;
};
