/*
 * Fills a table of 55 numbers from the seed, then makes each draw by subtracting one entry from
 * another and storing the difference back. NextDouble scales that draw and Next scales the double,
 * so a call to any of the three moves the same sequence on by one step.
 */
#include "model/SeededRandom.h"

#include <cstdlib>
#include <limits>

namespace Vantor::Quiltor {

namespace {
constexpr std::int32_t MBIG = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MSEED = 161803398;

// The method's subtractions wrap around in 32 bits (large seeds drive them past
// the range); signed overflow is undefined, so they go through unsigned.
std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
} // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // The smallest seed has no positive counterpart in 32 bits, so MBIG stands in for it. Seeds 5
    // and -5 give the same sequence.
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? MBIG : std::abs(seed);
    std::int32_t mj = WrappingSub(MSEED, subtraction);
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so slots 21, 42, 8 and so on are each filled once; slot 0
        // stays unused.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0)
            mk += MBIG;
        mj = seedArray_[ii];
    }
    for (int round = 1; round < 5; ++round) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = WrappingSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0)
                seedArray_[i] += MBIG;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

std::int32_t SeededRandom::NextRaw() {
    if (++inext_ >= 56)
        inext_ = 1;
    if (++inextp_ >= 56)
        inextp_ = 1;
    std::int32_t r = WrappingSub(seedArray_[inext_], seedArray_[inextp_]);
    // A draw equal to MBIG would scale to 1, which NextDouble must not return.
    if (r == MBIG)
        --r;
    if (r < 0)
        r += MBIG;
    seedArray_[inext_] = r;
    return r;
}

double SeededRandom::NextDouble() {
    return NextRaw() * (1.0 / MBIG);
}

std::int32_t SeededRandom::Next(std::int32_t n) {
    return static_cast<std::int32_t>(NextDouble() * n);
}

} // namespace Vantor::Quiltor
