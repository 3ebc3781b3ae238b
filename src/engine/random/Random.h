#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// xorshift128 with its state filled from the seed by a fixed integer mixer.
// Written out by hand so that a seed gives the same sequence on every
// platform and standard library.
class Xorshift128 {
public:
    explicit Xorshift128(std::int32_t seed = 0);

    // A generator in a given state, newest word first; not all zero.
    static Xorshift128 FromState(const std::array<std::uint32_t, 4>& state);

    void Seed(std::int32_t seed);
    std::uint32_t NextUInt();
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the
    // range is empty, and then nothing is drawn.
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);

private:
    std::array<std::uint32_t, 4> state_{};
};

// The engine's global seeded generator. Main thread only, like the rest of
// the frame loop.
class Random {
public:
    static void InitState(std::int32_t seed);
    static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);

private:
    static Xorshift128& Global();
};

} // namespace Engine
