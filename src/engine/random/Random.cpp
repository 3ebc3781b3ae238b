/*
 * Turns a seed into a repeatable stream of integers: the seed is mixed into four 32-bit words, and
 * NextUInt shifts them along and derives a new one. Range scales a draw to an interval and may use
 * up more than one. The Random functions share one generator, so the order of calls decides who
 * gets which number.
 */
#include "engine/random/Random.h"

namespace Engine {

namespace {

// splitmix64's finaliser: spreads neighbouring seeds over the whole state.
std::uint64_t Mix(std::uint64_t& x) {
    // Advances the caller's x as well, so a second call yields a different word.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

Xorshift128::Xorshift128(std::int32_t seed) {
    Seed(seed);
}

Xorshift128 Xorshift128::FromState(const std::array<std::uint32_t, 4>& state) {
    Xorshift128 generator;
    generator.state_ = state;
    return generator;
}

void Xorshift128::Seed(std::int32_t seed) {
    // Unsigned first, so a negative seed is not sign-extended: -1 becomes 4294967295.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = Mix(x);
    const std::uint64_t b = Mix(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // An all-zero state would stay zero for ever.
    if (state_[0] == 0 && state_[1] == 0 && state_[2] == 0 && state_[3] == 0)
        state_[0] = 1;
}

std::uint32_t Xorshift128::NextUInt() {
    std::uint32_t t = state_[3];
    const std::uint32_t s = state_[0];
    state_[3] = state_[2];
    state_[2] = state_[1];
    state_[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    state_[0] = t ^ s ^ (s >> 19);
    return state_[0];
}

std::int32_t Xorshift128::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Subtracted in 64 bits, as the difference can exceed an int32.
    const std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased, and the same draws everywhere.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, the surplus that would favour some results: for span 6 it is 4,
        // so a low half under 4 is drawn again.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

Xorshift128& Random::Global() {
    // Seeded with 0 until InitState is called.
    static Xorshift128 generator(0);
    return generator;
}

void Random::InitState(std::int32_t seed) {
    Global().Seed(seed);
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    return Global().Range(minInclusive, maxExclusive);
}

} // namespace Engine
