#pragma once

#include <array>
#include <cstdint>

namespace Vantor::Quiltor {

// Knuth's subtractive generator. Its exact sequence is part of the game: the pool
// shuffle and every generated level depend on it, on every platform.
class SeededRandom {
public:
    explicit SeededRandom(std::int32_t seed);

    // A uniform integer in [0, n); 0 for n of 0 or 1, which still consume a draw.
    std::int32_t Next(std::int32_t n);
    // A uniform sample in [0, 1).
    double NextDouble();
    // The raw 31-bit draw behind both.
    std::int32_t NextRaw();

private:
    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

} // namespace Vantor::Quiltor
