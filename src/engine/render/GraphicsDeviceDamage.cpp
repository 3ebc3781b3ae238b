#include "engine/render/GraphicsDeviceDamage.h"

#include <algorithm>
#include <limits>

namespace Engine {

PixelBox PixelBox::Union(const PixelBox& o) const {
    if (Empty())
        return o;
    if (o.Empty())
        return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
    const PixelBox cut{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1),
                       std::min(y1, o.y1)};
    return cut.Empty() ? PixelBox{} : cut;
}

bool ListMatch::Backtrack(std::size_t n, std::size_t m, int edits) {
    // Round d's diagonals -d..d start at d * d in the trace.
    const auto furthest = [this](int d, int k) {
        return trace_[static_cast<std::size_t>(d * d + k + d)];
    };
    int x = static_cast<int>(n);
    int y = static_cast<int>(m);
    for (int d = edits; d > 0; --d) {
        const int k = x - y;
        const int previousK =
            (k == -d || (k != d && furthest(d - 1, k - 1) < furthest(d - 1, k + 1))) ? k + 1
                                                                                     : k - 1;
        const int previousX = furthest(d - 1, previousK);
        const int previousY = previousX - previousK;
        for (; x > previousX && y > previousY; --x, --y) {
            keptA_[static_cast<std::size_t>(x - 1)] = true;
            keptB_[static_cast<std::size_t>(y - 1)] = true;
        }
        x = previousX;
        y = previousY;
    }
    for (; x > 0 && y > 0; --x, --y) {
        keptA_[static_cast<std::size_t>(x - 1)] = true;
        keptB_[static_cast<std::size_t>(y - 1)] = true;
    }
    return true;
}

namespace {

// Adds box to disjoint boxes, joining it with every one that reaches it.
template <class Reaches> void Add(std::vector<PixelBox>& boxes, PixelBox box, Reaches reaches) {
    for (std::size_t i = 0; i < boxes.size();) {
        if (reaches(boxes[i], box)) {
            box = box.Union(boxes[i]);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
            // The grown box may now reach one passed over.
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(box);
}

// The boxes cut into strips of that height, each strip joined on its own (a
// slanting figure's bounds would hold much it does not cover): pieces that come
// within gap of each other side by side, wherever in the strip. Then boxes of the
// same width one above the other.
std::vector<PixelBox> StripCover(const std::vector<PixelBox>& boxes, int gap, int strip) {
    const auto sideBySide = [gap](const PixelBox& a, const PixelBox& b) {
        return a.x0 - gap < b.x1 && b.x0 < a.x1 + gap;
    };
    std::vector<std::vector<PixelBox>> strips;
    for (const PixelBox& box : boxes) {
        if (box.Empty())
            continue;
        for (int y = box.y0; y < box.y1;) {
            const int row = y >= 0 ? y / strip : -1;
            const int end = std::min(box.y1, row >= 0 ? (row + 1) * strip : 0);
            if (static_cast<std::size_t>(row + 1) >= strips.size())
                strips.resize(static_cast<std::size_t>(row + 2));
            Add(strips[static_cast<std::size_t>(row + 1)], PixelBox{box.x0, y, box.x1, end},
                sideBySide);
            y = end;
        }
    }
    std::vector<PixelBox> cover;
    for (const std::vector<PixelBox>& row : strips)
        for (const PixelBox& box : row) {
            const auto above = std::find_if(cover.begin(), cover.end(), [&](const PixelBox& c) {
                return c.x0 == box.x0 && c.x1 == box.x1 && c.y1 == box.y0;
            });
            if (above != cover.end())
                above->y1 = box.y1;
            else
                cover.push_back(box);
        }
    return cover;
}

} // namespace

std::vector<PixelBox> CoverBoxes(const std::vector<PixelBox>& boxes, std::size_t limit, int gap,
                                 int strip) {
    limit = std::max<std::size_t>(limit, 1);
    PixelBox all;
    for (const PixelBox& box : boxes)
        all = all.Union(box);
    // Joining pair by pair is slow for many boxes: taller strips first, and past
    // strips as tall as everything one box round it all.
    std::vector<PixelBox> cover = StripCover(boxes, gap, std::max(strip, 1));
    for (long long tall = std::max(strip, 1); cover.size() > 2 * limit;) {
        if (tall >= all.y1 - all.y0)
            return {all};
        tall *= 4;
        cover = StripCover(boxes, gap, static_cast<int>(std::min<long long>(tall, 1 << 30)));
    }
    while (cover.size() > limit) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        long long bestGrowth = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < cover.size(); ++i)
            for (std::size_t j = i + 1; j < cover.size(); ++j) {
                const long long growth =
                    cover[i].Union(cover[j]).Area() - cover[i].Area() - cover[j].Area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        const PixelBox joined = cover[bestI].Union(cover[bestJ]);
        cover.erase(cover.begin() + static_cast<std::ptrdiff_t>(bestJ));
        cover.erase(cover.begin() + static_cast<std::ptrdiff_t>(bestI));
        Add(cover, joined, [](const PixelBox& a, const PixelBox& b) { return a.Intersects(b); });
    }
    return cover;
}

} // namespace Engine
