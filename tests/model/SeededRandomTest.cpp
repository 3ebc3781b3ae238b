/*
 * Pins the generator to fixed numbers, so a change in its arithmetic or in the draws a call uses
 * fails here. Both helpers seed a fresh generator, so their lists start at the first draw.
 */
#include "model/SeededRandom.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using Vantor::Quiltor::SeededRandom;

namespace {

std::vector<int> Draws(int seed, int n, int count) {
    SeededRandom random(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.Next(n));
    return out;
}

std::vector<int> Raw(int seed, int count) {
    SeededRandom random(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.NextRaw());
    return out;
}

} // namespace

TEST(SeededRandom, ReproducesTheCheckSequences) {
    EXPECT_EQ(Draws(124, 10, 12), (std::vector<int>{5, 2, 4, 0, 1, 9, 4, 6, 3, 9, 6, 2}));
    EXPECT_EQ(Draws(0, 1000, 6), (std::vector<int>{726, 817, 768, 558, 206, 558}));
    EXPECT_EQ(Raw(-7, 3), (std::vector<int>{822959691, 1871007331, 1419354884}));
}

TEST(SeededRandom, ExtremeSeedsShareOneSequence) {
    const std::vector<int> expected{1559595546, 1755192844, 1649316172};
    EXPECT_EQ(Raw(std::numeric_limits<int>::max(), 3), expected);
    // The smallest int has no positive counterpart in int, so its sequence is pinned separately.
    EXPECT_EQ(Raw(std::numeric_limits<int>::min(), 3), expected);
}

TEST(SeededRandom, NextOfZeroAndOneIsZeroAndStillDraws) {
    SeededRandom a(124);
    SeededRandom b(124);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(1), 0);
    // Two raw draws match the two Next calls above; if Next returned early for 0 or 1, the third
    // values would differ.
    b.NextRaw();
    b.NextRaw();
    EXPECT_EQ(a.NextRaw(), b.NextRaw());
}
