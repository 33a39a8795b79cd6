// Sparse image of the central's memory in 16-byte blocks; unwritten bytes read 0xFF.
#pragma once
#include <windows.h>
#include <array>
#include <climits>
#include <unordered_map>
#include "framework/CPtrList.h"

class MemoryImage {
public:
    using Block = std::array<BYTE, 16>;

    MemoryImage() = default;
    MemoryImage(const MemoryImage&) = default;
    MemoryImage& operator=(const MemoryImage&) = default;

    void Clear() { blocks_.clear(); }
    // Addresses are non-negative and a range's end must still be an int: any other range is
    // refused whole, so Write stores nothing and answers FALSE and Read gives 0xFF for every byte.
    BOOL Write(int address, int length, const void* source);
    void Read(int address, int length, void* destination) const;
    // Appends one new MemoryBlock per stored block; the receiver deletes them.
    void GetBlocks(CPtrList* list) const;
    void SetBlock(int blockAddress, const BYTE* data16);
    void GetBlock(int blockAddress, BYTE* data16) const;
    int GetBlockCount() const { return int(blocks_.size()); }

private:
    static bool InRange(long long address, long long length)
    {
        return address >= 0 && length >= 0 && address + length <= INT_MAX;
    }

    std::unordered_map<int, Block> blocks_;
};
