// Where a mouse press lands on a page: the hit rectangles of the page's controls in two lists.
// Tall rectangles are few and scanned; short ones (most controls) are kept sorted by top, so a
// point only tests those whose top lies in the band of one short height above it.
#pragma once
#include <vector>
#include "framework/CRect.h"

class Visual;

struct HitRecord {
    Visual* control = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    // All hit rectangles of the page numbered in page order; decides between overlapping ones.
    int index = 0;

    // All four edges count as inside.
    bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    CRect Rect() const { return CRect(left, top, right, bottom); }
};

class ViewHitLists {
public:
    // The tallest rectangle kept in the sorted list.
    static constexpr int kShortHeight = 26;

    void Clear();
    // The rectangles of every control, in page order (each control's own order kept).
    void Build(const std::vector<Visual*>& controls);
    // Appends the records that contain the point, lowest index first.
    void HitTest(std::vector<HitRecord>& out, int x, int y) const;

    const std::vector<HitRecord>& ShortList() const { return short_; }
    const std::vector<HitRecord>& TallList() const { return tall_; }

private:
    std::vector<HitRecord> short_;  // sorted by top
    std::vector<HitRecord> tall_;   // page order
};
