#pragma once

#include <cstdint>
#include <iosfwd>

namespace Vantor::Quiltor {

// A cell's core coordinates: column X, row Y.
struct Position {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    constexpr Position() = default;
    constexpr Position(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    constexpr bool operator==(const Position&) const = default;
};

// "(x, y)", for messages and test output.
std::ostream& operator<<(std::ostream& out, Position position);

} // namespace Vantor::Quiltor
