#include "shell/ViewHitLists.h"
#include <algorithm>
#include "forms/Visual.h"

void ViewHitLists::Clear()
{
    short_.clear();
    tall_.clear();
}

void ViewHitLists::Build(const std::vector<Visual*>& controls)
{
    Clear();
    int index = 0;
    RectList rects;
    for (Visual* control : controls) {
        rects.clear();
        control->AddRect(rects);
        for (const CRect& r : rects) {
            HitRecord record{control, int(r.left), int(r.top), int(r.right), int(r.bottom), index++};
            (record.bottom - record.top <= kShortHeight ? short_ : tall_).push_back(record);
        }
    }
    std::stable_sort(short_.begin(), short_.end(), [](const HitRecord& a, const HitRecord& b) { return a.top < b.top; });
}

void ViewHitLists::HitTest(std::vector<HitRecord>& out, int x, int y) const
{
    size_t first = out.size();
    for (const HitRecord& r : tall_)
        if (r.Contains(x, y)) out.push_back(r);
    // A short rectangle that holds y has its top at most kShortHeight above it: y - 26 <= top <= y.
    // The lower end belongs to the band, or the bottom row of a rectangle exactly 26 high is missed.
    auto lo = std::lower_bound(short_.begin(), short_.end(), y - kShortHeight,
                               [](const HitRecord& r, int top) { return r.top < top; });
    auto hi = std::upper_bound(lo, short_.end(), y, [](int top, const HitRecord& r) { return top < r.top; });
    for (auto it = lo; it != hi; ++it)
        if (it->Contains(x, y)) out.push_back(*it);
    std::sort(out.begin() + std::ptrdiff_t(first), out.end(),
              [](const HitRecord& a, const HitRecord& b) { return a.index < b.index; });
}
