// Small blocks of a few sizes, taken by the ten thousand and given back one by one: a free
// list per 16-byte size class, filled from chunks that go back to the heap only when the pool
// goes. Larger blocks pass through to the heap. Not for use from more than one thread at once.
#pragma once
#include <cstddef>
#include <memory_resource>
#include <vector>

class BlockPool : public std::pmr::memory_resource {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 256;
    static constexpr std::size_t kChunkSize = 16 * 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool() override;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = kLargest / kGrain;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    void* Carve(std::size_t size);

    FreeBlock* free_[kClasses] = {};
    std::vector<void*> chunks_;
    char* next_ = nullptr;  // the unused rest of the newest chunk
    char* end_ = nullptr;
};
