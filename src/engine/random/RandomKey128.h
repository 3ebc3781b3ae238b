#pragma once

#include <compare>
#include <cstdint>

namespace Engine {

// A random 128-bit key, for orders that must differ on every run and need no
// seed (sort by a fresh key per item).
struct RandomKey128 {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    auto operator<=>(const RandomKey128&) const = default;

    static RandomKey128 New();
};

} // namespace Engine
