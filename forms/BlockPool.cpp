/*
 * Serves small requests from the free list of their size class, or else cuts a new block from the
 * current chunk. A freed block holds the link to the next free one in its own bytes, so the lists
 * need no extra memory.
 */
#include "forms/BlockPool.h"
#include <new>

namespace {
bool Pooled(std::size_t bytes, std::size_t alignment)
{
    return bytes > 0 && bytes <= BlockPool::kLargest && alignment <= BlockPool::kGrain;
}
}

BlockPool::~BlockPool()
{
    for (void* chunk : chunks_) ::operator delete(chunk);
}

void* BlockPool::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (!Pooled(bytes, alignment)) return ::operator new(bytes, std::align_val_t(alignment));
    // Sizes 1 to 16 give class 0, and 17 gives class 1 with 32-byte blocks.
    std::size_t c = (bytes - 1) / kGrain;
    if (FreeBlock* block = free_[c]) {
        free_[c] = block->next;
        return block;
    }
    return Carve((c + 1) * kGrain);
}

void BlockPool::do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
{
    if (!p) return;
    if (!Pooled(bytes, alignment)) {
        ::operator delete(p, std::align_val_t(alignment));
        return;
    }
    // The size must be the one allocated with, or the block would join another class's list.
    std::size_t c = (bytes - 1) / kGrain;
    auto* block = static_cast<FreeBlock*>(p);
    block->next = free_[c];
    free_[c] = block;
}

void* BlockPool::Carve(std::size_t size)
{
    if (std::size_t(end_ - next_) < size) {
        // The rest of the old chunk is too small for this class; it is left unused.
        chunks_.reserve(chunks_.size() + 1);
        next_ = static_cast<char*>(::operator new(kChunkSize));
        chunks_.push_back(next_);
        end_ = next_ + kChunkSize;
    }
    void* block = next_;
    next_ += size;
    return block;
}
