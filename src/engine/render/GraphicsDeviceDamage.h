#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// A box of whole pixels, x0 and y0 inside, x1 and y1 outside; y down, as SDL counts.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Intersects(const PixelBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelBox Union(const PixelBox& o) const;
    PixelBox Intersection(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

// Which items of two lists a longest common subsequence keeps (Myers' diff):
// keptA[i] / keptB[j] true for the items paired in order. Items left out are
// the ones that changed, came or went. False, with the flags undefined, when
// more than maxEdits insertions and removals are needed.
class ListMatch {
public:
    template <class T, class Equal>
    bool Run(const T* a, std::size_t n, const T* b, std::size_t m, std::size_t maxEdits,
             Equal equal);
    const std::vector<bool>& KeptA() const { return keptA_; }
    const std::vector<bool>& KeptB() const { return keptB_; }

private:
    bool Backtrack(std::size_t n, std::size_t m, int edits);
    std::vector<int> v_;
    // The furthest x of each diagonal after each round, rounds one after another.
    std::vector<int> trace_;
    std::vector<bool> keptA_;
    std::vector<bool> keptB_;
};

// At most limit boxes that cover every box given and overlap none of each other.
// The boxes are cut into strips of that height; in each strip the pieces that
// overlap or come within gap pixels of each other side by side are joined, pieces
// of the same width one above the other too, and past the limit the pair whose join adds the
// least area. Many scattered boxes are cut into taller strips, or end as one box.
std::vector<PixelBox> CoverBoxes(const std::vector<PixelBox>& boxes, std::size_t limit, int gap,
                                 int strip);

template <class T, class Equal>
bool ListMatch::Run(const T* a, std::size_t n, const T* b, std::size_t m, std::size_t maxEdits,
                    Equal equal) {
    keptA_.assign(n, false);
    keptB_.assign(m, false);
    const int max = static_cast<int>(maxEdits);
    const int offset = max + 1;
    v_.assign(static_cast<std::size_t>(2 * max + 3), 0);
    trace_.clear();
    const int in = static_cast<int>(n);
    const int im = static_cast<int>(m);
    for (int d = 0; d <= max; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && v_[offset + k - 1] < v_[offset + k + 1]))
                        ? v_[offset + k + 1]
                        : v_[offset + k - 1] + 1;
            int y = x - k;
            while (x < in && y < im && equal(a[x], b[y])) {
                ++x;
                ++y;
            }
            v_[offset + k] = x;
            if (x >= in && y >= im) {
                trace_.insert(trace_.end(), v_.begin() + (offset - d),
                              v_.begin() + (offset + d + 1));
                return Backtrack(n, m, d);
            }
        }
        trace_.insert(trace_.end(), v_.begin() + (offset - d), v_.begin() + (offset + d + 1));
    }
    return false;
}

} // namespace Engine
