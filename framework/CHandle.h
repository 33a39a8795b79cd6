// Owns a kernel handle and closes it once; move-only.
#pragma once
#include <windows.h>
#include <utility>

// Closes its handle on destruction, Reset or move assignment, and a move leaves the source null.
class CHandle {
public:
    CHandle() = default;
    explicit CHandle(HANDLE h) : h_(h) {}
    CHandle(CHandle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    CHandle& operator=(CHandle&& o) noexcept
    {
        if (this != &o) { Close(); h_ = std::exchange(o.h_, nullptr); }
        return *this;
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    ~CHandle() { Close(); }

    HANDLE Get() const { return h_; }
    // Both values mean no handle: CreateFile reports failure with INVALID_HANDLE_VALUE, many other
    // calls with null. Close skips both.
    bool IsValid() const { return h_ && h_ != INVALID_HANDLE_VALUE; }
    // Ownership passes to the caller, who must close the handle.
    HANDLE Release() { return std::exchange(h_, nullptr); }
    void Reset(HANDLE h = nullptr) { Close(); h_ = h; }
    void Close()
    {
        if (IsValid()) ::CloseHandle(h_);
        h_ = nullptr;
    }

private:
    HANDLE h_ = nullptr;
};
