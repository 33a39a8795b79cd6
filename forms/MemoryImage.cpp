/*
 * Stores memory as 16-byte blocks keyed by their start address. Write and Read cut a range at the
 * block boundaries and copy it piece by piece. Only writing creates blocks.
 */
#include "forms/MemoryImage.h"
#include "forms/MemoryBlock.h"
#include <cstring>

void MemoryImage::SetBlock(int blockAddress, const BYTE* data16)
{
    // The address is used as the key unchanged, so it must be a multiple of 16 for Read and Write
    // to find the block.
    Block& b = blocks_[blockAddress];
    std::memcpy(b.data(), data16, 16);
}

void MemoryImage::GetBlock(int blockAddress, BYTE* data16) const
{
    auto it = blocks_.find(blockAddress);
    if (it == blocks_.end())
        std::memset(data16, 0xFF, 16);
    else
        std::memcpy(data16, it->second.data(), 16);
}

BOOL MemoryImage::Write(int address, int length, const void* source)
{
    if (!InRange(address, length)) return FALSE;
    const BYTE* src = static_cast<const BYTE*>(source);
    while (length > 0) {
        // Address 30 with length 20 becomes 2 bytes at offset 14 of block 16, all of block 32 and
        // 2 bytes of block 48.
        int offset = address % 16;
        int block = address - offset;
        int n = 16 - offset;
        if (n > length) n = length;
        auto it = blocks_.find(block);
        if (it == blocks_.end()) {
            Block fresh;
            // Bytes of the new block that this write does not cover must still read as unwritten.
            fresh.fill(0xFF);
            it = blocks_.emplace(block, fresh).first;
        }
        std::memcpy(it->second.data() + offset, src, size_t(n));
        address += n;
        src += n;
        length -= n;
    }
    return TRUE;
}

void MemoryImage::Read(int address, int length, void* destination) const
{
    BYTE* dst = static_cast<BYTE*>(destination);
    // Must precede the memset below, where a negative length would turn into a huge size.
    if (length <= 0) return;
    if (!InRange(address, length)) {
        std::memset(dst, 0xFF, size_t(length));
        return;
    }
    while (length > 0) {
        int offset = address % 16;
        int block = address - offset;
        int n = 16 - offset;
        if (n > length) n = length;
        // Looks up with find, since operator[] would add a block.
        auto it = blocks_.find(block);
        if (it == blocks_.end())
            std::memset(dst, 0xFF, size_t(n));
        else
            std::memcpy(dst, it->second.data() + offset, size_t(n));
        address += n;
        dst += n;
        length -= n;
    }
}

void MemoryImage::GetBlocks(CPtrList* list) const
{
    // The map is unordered, so the receiver cannot count on ascending addresses.
    for (const auto& e : blocks_) {
        auto* b = new MemoryBlock;
        std::memcpy(b->data, e.second.data(), 16);
        b->address = e.first;
        list->AddTail(b);
    }
}
