/*
 * Checks the block pool's alignment, separation and reuse, and the key order of the data map. The
 * pool test keeps the 3000 blocks it takes, fills each with its own byte and reads them back when
 * all are out, so an overlap shows as a changed byte. The map test feeds the same six addresses in
 * different orders and expects one item per address.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>
#include "forms/BlockPool.h"
#include "forms/CDataMap.h"

TEST(BlockPool, BlocksAreAlignedDistinctAndGivenOutAgain)
{
    BlockPool pool;
    std::vector<std::pair<void*, size_t>> blocks;
    std::set<void*> seen;
    // Sizes across every class, past the largest, and a few chunks' worth of blocks.
    for (int i = 0; i < 3000; ++i) {
        // 37 and 300 share no factor, so 300 rounds in a row give each size from 1 to 300 once: 1,
        // 38, 75 and so on.
        size_t size = 1 + size_t(i * 37) % 300;
        void* p = pool.allocate(size, alignof(std::max_align_t));
        ASSERT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % 16) << size;
        EXPECT_TRUE(seen.insert(p).second) << "a block given out twice";
        std::memset(p, i & 0xFF, size);
        blocks.push_back({p, size});
    }
    // Filled blocks do not overlap: each still holds its own pattern.
    for (size_t i = 0; i < blocks.size(); ++i) {
        auto* bytes = static_cast<unsigned char*>(blocks[i].first);
        for (size_t k = 0; k < blocks[i].second; ++k) ASSERT_EQ(i & 0xFF, bytes[k]) << i;
    }
    void* last = blocks.back().first;
    size_t lastSize = blocks.back().second;
    pool.deallocate(last, lastSize, alignof(std::max_align_t));
    // The last size is 264 (2999 * 37 leaves 263 on division by 300). Getting the same address
    // back is expected only up to kLargest.
    if (lastSize <= BlockPool::kLargest) {
        EXPECT_EQ(last, pool.allocate(lastSize, alignof(std::max_align_t)));
    }
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        pool.deallocate(blocks[i].first, blocks[i].second, alignof(std::max_align_t));
}

TEST(CDataMap, ItemsComeBackInKeyOrderWhateverTheOrderTheyCameIn)
{
    const std::vector<std::vector<UINT>> orders = {
        {1, 2, 3, 4, 5, 6},
        {6, 5, 4, 3, 2, 1},
        {3, 6, 1, 5, 2, 4, 6, 1},  // repeats find the item already there
    };
    for (const auto& order : orders) {
        CDataMap map;
        std::vector<DataItem*> first(7, nullptr);
        for (UINT byte : order) {
            BitAddress a;
            a.Set(FALSE, byte, 0);
            DataItem* item = map.GetOrCreate(a);
            if (!first[byte]) first[byte] = item;
            EXPECT_EQ(first[byte], item) << byte;
        }
        std::vector<int> keys;
        for (const auto& e : map.GetItems()) keys.push_back(e.first);
        // A key is byte * 8 + bit, so bytes 1 to 6 give 8 to 48.
        EXPECT_EQ((std::vector<int>{8, 16, 24, 32, 40, 48}), keys);
    }
}
