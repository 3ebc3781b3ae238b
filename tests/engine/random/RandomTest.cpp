/*
 * Pins the exact sequences of the seeded generator and checks the half-open ranges drawn from it.
 * Draws are compared with literal values or with a second generator on the same seed, so a change
 * in seeding or range mapping shows as a changed number. The global generator must follow the same
 * sequence as a local one. Random keys take no seed here and are checked for distinctness and
 * order.
 */
#include "engine/random/Random.h"
#include "engine/random/RandomKey128.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <vector>

using Engine::Random;
using Engine::RandomKey128;
using Engine::Xorshift128;

namespace {

std::vector<int> Ranges(Xorshift128& generator, int min, int max, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(generator.Range(min, max));
    return out;
}

} // namespace

// The state is passed last word first: w, z, y, x.
TEST(Xorshift128, MatchesThePublishedReferenceSequence) {
    // Marsaglia's state x=123456789, y=362436069, z=521288629, w=88675123.
    auto generator = Xorshift128::FromState({88675123u, 521288629u, 362436069u, 123456789u});
    EXPECT_EQ(generator.NextUInt(), 3701687786u);
    EXPECT_EQ(generator.NextUInt(), 458299110u);
    EXPECT_EQ(generator.NextUInt(), 2500872618u);
}

TEST(Xorshift128, SeedsGiveFixedSequences) {
    // Worked out independently of this code; authored boards depend on them.
    Xorshift128 zero(0);
    EXPECT_EQ(zero.NextUInt(), 3510404968u);
    EXPECT_EQ(zero.NextUInt(), 3149975166u);
    Xorshift128 negative(-7);
    EXPECT_EQ(negative.NextUInt(), 1139309928u);

    Xorshift128 a(42);
    // Both ranges are ten wide and both generators start from 42, so the second list is the first
    // shifted by -5: 4, 9, 9 becomes -1, 4, 4.
    EXPECT_EQ(Ranges(a, 0, 10, 12), (std::vector<int>{4, 9, 9, 5, 6, 3, 7, 4, 2, 6, 6, 6}));
    Xorshift128 b(42);
    EXPECT_EQ(Ranges(b, -5, 5, 6), (std::vector<int>{-1, 4, 4, 0, 1, -2}));
}

TEST(Xorshift128, RangeStaysInsideItsBounds) {
    Xorshift128 generator(3);
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    struct Case {
        int min, max;
    };
    // From small to big the width is 4294967295, too large for an int. The one-wide cases can give
    // nothing but their minimum.
    for (const Case c : {Case{0, 1}, Case{0, 2}, Case{-3, 4}, Case{small, big}, Case{big - 1, big},
                         Case{small, small + 3}}) {
        for (int i = 0; i < 2000; ++i) {
            const int v = generator.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
        }
    }
}

TEST(Xorshift128, EmptyRangeGivesItsMinimumWithoutADraw) {
    Xorshift128 a(9);
    Xorshift128 b(9);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    // Had a call above used up a draw, a would now be ahead of b.
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(Xorshift128, RangeIsRoughlyUniform) {
    Xorshift128 generator(11);
    std::array<int, 7> counts{};
    const int draws = 70000;
    for (int i = 0; i < draws; ++i)
        ++counts[generator.Range(0, 7)];
    for (int count : counts) {
        // 70000 / 7 is 10000, so a count must lie strictly between 9500 and 10500.
        EXPECT_GT(count, draws / 7 * 95 / 100);
        EXPECT_LT(count, draws / 7 * 105 / 100);
    }
}

TEST(Random, ReseedingTheGlobalGeneratorRepeatsItsDraws) {
    Random::InitState(77);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(Random::Range(0, 100));
    Random::InitState(77);
    Xorshift128 local(77);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Random::Range(0, 100), first[i]);
        EXPECT_EQ(local.Range(0, 100), first[i]);
    }
}

TEST(RandomKey128, KeysAreFreshAndTotallyOrdered) {
    std::set<RandomKey128> keys;
    for (int i = 0; i < 64; ++i)
        keys.insert(RandomKey128::New());
    EXPECT_EQ(keys.size(), 64u);
    EXPECT_LT((RandomKey128{1, 0}), (RandomKey128{1, 1}));
    // The first word outranks the second, even when the second is at its largest.
    EXPECT_LT((RandomKey128{0, ~0ull}), (RandomKey128{1, 0}));
}
