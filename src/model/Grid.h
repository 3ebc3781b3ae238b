#pragma once

#include <cassert>
#include <vector>

namespace Vantor::Quiltor {

// A two-dimensional array indexed [x, y], SizeX columns by SizeY rows.
template <typename T> class Grid {
public:
    Grid() = default;
    Grid(int sizeX, int sizeY, const T& fill = T{})
        : sizeX_(sizeX), sizeY_(sizeY),
          cells_(static_cast<std::size_t>(sizeX) * sizeY, Slot{fill}) {}

    int SizeX() const { return sizeX_; }
    int SizeY() const { return sizeY_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < sizeX_ && y < sizeY_; }

    T& operator()(int x, int y) { return cells_[Index(x, y)].value; }
    const T& operator()(int x, int y) const { return cells_[Index(x, y)].value; }

    bool operator==(const Grid&) const = default;

private:
    std::size_t Index(int x, int y) const {
        assert(Contains(x, y));
        return static_cast<std::size_t>(y) * sizeX_ + x;
    }
    // A slot per cell so that Grid<bool> hands out real references.
    struct Slot {
        T value;
        bool operator==(const Slot&) const = default;
    };
    int sizeX_ = 0;
    int sizeY_ = 0;
    std::vector<Slot> cells_;
};

} // namespace Vantor::Quiltor
