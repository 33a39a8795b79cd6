/*
 * Replaces the global operator new and delete so that the forms defined here share one pair of
 * helpers over malloc and free. Taking a block raises an atomic counter and giving it back lowers
 * it, so LiveAllocations tells how many are held now.
 */
#include "tests/templates/LiveAllocations.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gLive{0};

void* Take(std::size_t size)
{
    // malloc(0) may return null, which the next line would take for exhausted memory.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++gLive;
    return p;
}

void Give(void* p) noexcept
{
    // Deleting null is legal and took no block, so it must not lower the count.
    if (!p) return;
    --gLive;
    std::free(p);
}
}

long long LiveAllocations()
{
    return gLive.load();
}

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Take(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Take(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
