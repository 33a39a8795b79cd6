// The page view's hit lists: which list a rectangle goes into, the band of short rectangles a
// point is tested against, and the order of the hits.
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include "shell/ViewHitLists.h"
#include "tests/view/RectControl.h"

namespace {
// Keeps the hits in the order HitTest gave them, so comparing the result with a list checks the
// order and any duplicates as well as which rectangles were hit.
std::vector<int> Indexes(const std::vector<HitRecord>& hits)
{
    std::vector<int> out;
    for (const HitRecord& h : hits) out.push_back(h.index);
    return out;
}
}

TEST(HitLists, RectanglesUpTo26PixelsHighAreShortTallerOnesTall)
{
    // The limit lies between 26 and 27: a rectangle from 100 to 126 goes into the short list, one
    // from 100 to 127 into the tall list. A height of 0 still gets a record.
    struct { int height; bool isShort; } cases[] = {{0, true}, {1, true}, {25, true}, {26, true}, {27, false}, {200, false}};
    for (auto& c : cases) {
        RectControl control(CRect(10, 100, 50, 100 + c.height));
        ViewHitLists lists;
        lists.Build({&control});
        EXPECT_EQ(c.isShort ? 1u : 0u, lists.ShortList().size()) << c.height;
        EXPECT_EQ(c.isShort ? 0u : 1u, lists.TallList().size()) << c.height;
    }
}

TEST(HitLists, AllFourEdgesAreInsideAndTheBottomRowOfA26PixelRectangleIsHit)
{
    // Unlike PtInRect, the hit test counts the right and bottom edges as inside. This rectangle is
    // hit on rows 200 to 226, which is 27 rows for a height of 26, and missed at 227.
    RectControl short26(CRect(100, 200, 150, 226));
    RectControl tall27(CRect(300, 200, 350, 227));
    ViewHitLists lists;
    lists.Build({&short26, &tall27});
    struct { int x, y; Visual* hit; } cases[] = {
        {100, 200, &short26}, {150, 200, &short26}, {100, 226, &short26}, {150, 226, &short26}, {125, 213, &short26},
        {99, 213, nullptr},   {151, 213, nullptr},  {125, 199, nullptr},  {125, 227, nullptr},
        {300, 200, &tall27},  {350, 227, &tall27},  {325, 227, &tall27},  {325, 228, nullptr},
    };
    for (auto& c : cases) {
        std::vector<HitRecord> hits;
        lists.HitTest(hits, c.x, c.y);
        if (!c.hit) {
            EXPECT_TRUE(hits.empty()) << c.x << "," << c.y;
        } else {
            ASSERT_EQ(1u, hits.size()) << c.x << "," << c.y;
            EXPECT_EQ(c.hit, hits[0].control) << c.x << "," << c.y;
        }
    }
}

TEST(HitLists, IndexesFollowPageOrderAndEachControlsOwnOrder)
{
    // Overlapping rectangles of both lists at one point come back in page order.
    RectControl a({CRect(0, 0, 100, 100), CRect(10, 10, 20, 20)});  // tall, then short
    // The indexes run on across controls: a takes 0 (tall) and 1 (short), this one 2 (short), c 3
    // (tall). Each list thus holds two of the four hits, and page order comes only from ordering
    // them by index.
    RectControl b(CRect(5, 5, 30, 25));
    RectControl c(CRect(0, 0, 40, 60));
    ViewHitLists lists;
    lists.Build({&a, &b, &c});
    std::vector<HitRecord> hits;
    lists.HitTest(hits, 15, 15);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Indexes(hits));
    EXPECT_EQ(&a, hits[1].control);
    EXPECT_EQ(&b, hits[2].control);
    // The short list is kept by top, whatever the page order.
    ASSERT_EQ(2u, lists.ShortList().size());
    EXPECT_EQ(5, lists.ShortList()[0].top);
    EXPECT_EQ(10, lists.ShortList()[1].top);
}

TEST(HitLists, FindTheSameAsTestingEveryRectangle)
{
    // The fixed seed gives the same rectangles and points on each run, so a failure can be
    // repeated.
    std::mt19937 random(12345);
    auto any = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    std::vector<std::unique_ptr<RectControl>> owned;
    std::vector<Visual*> controls;
    for (int i = 0; i < 400; ++i) {
        std::vector<CRect> rects;
        for (int n = any(0, 2); n > 0; --n) {
            int x = any(-20, 600), y = any(-20, 800);
            // mostly short rows, some tall frames, some empty or upside-down rectangles
            int h = any(0, 9) < 7 ? any(0, 30) : any(-5, 300);
            rects.emplace_back(x, y, x + any(-3, 200), y + h);
        }
        // The lists' records point to the controls, so these must stay alive, at a fixed address,
        // until the last hit test.
        owned.push_back(std::make_unique<RectControl>(rects));
        controls.push_back(owned.back().get());
    }
    ViewHitLists lists;
    lists.Build(controls);
    std::vector<HitRecord> all(lists.ShortList());
    all.insert(all.end(), lists.TallList().begin(), lists.TallList().end());
    for (int i = 0; i < 5000; ++i) {
        // The points reach past the rectangles, whose right edges end at 800 at most, so misses
        // are tried too.
        int x = any(-30, 820), y = any(-30, 1100);
        std::vector<int> expected;
        for (const HitRecord& r : all)
            if (r.Contains(x, y)) expected.push_back(r.index);
        // The records come as the short list by top, then the tall list; sorting restores the page
        // order HitTest must return.
        std::sort(expected.begin(), expected.end());
        std::vector<HitRecord> hits;
        lists.HitTest(hits, x, y);
        ASSERT_EQ(expected, Indexes(hits)) << x << "," << y;
    }
}

TEST(HitLists, AControlWithoutRectanglesIsNeverHitAndTakesNoIndex)
{
    RectControl none(std::vector<CRect>{});
    RectControl one(CRect(0, 0, 10, 10));
    ViewHitLists lists;
    lists.Build({&none, &one});
    std::vector<HitRecord> hits;
    lists.HitTest(hits, 5, 5);
    ASSERT_EQ(1u, hits.size());
    // An index counts rectangles, not controls: the second control still gets 0.
    EXPECT_EQ(0, hits[0].index);
    EXPECT_EQ(&one, hits[0].control);
}
