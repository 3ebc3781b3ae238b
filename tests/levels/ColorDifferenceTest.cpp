/*
 * Checks the CIEDE2000 colour difference against reference values, then the warnings about a
 * level's figure colours that report it. The first test compares single pairs of colours; the
 * second passes whole levels, where the figure count and the colour list together decide which
 * pairs come up.
 */
#include "levels/ColorDifference.h"
#include "levels/Level.h"

#include <gtest/gtest.h>

using namespace Vantor::Quiltor;

// Pairs from the published CIEDE2000 test data, with the differences given there.
TEST(ColorDifference, MatchesTheReferencePairs) {
    struct Case {
        CieLab p, q;
        double expected;
    };
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
        {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(Ciede2000(k.p, k.q), k.expected, 1e-4) << k.expected;
        // The difference is symmetric, so swapping the two colours must not change it.
        EXPECT_NEAR(Ciede2000(k.q, k.p), k.expected, 1e-4) << k.expected;
    }
    EXPECT_NEAR(Ciede2000(Engine::Color::Black(), Engine::Color::White()), 100.0f, 0.01f);
}

TEST(ColorDifference, WarnsAboutEachPairOfFiguresTooCloseToTell) {
    Level level;
    level.FigureCount = 4;
    // Figures 1 and 3 share a colour through the wrap; 2 is a near twin of 1.
    level.FigureColors = {
        {1.0f, 0.3f, 0.43f, 1.0f}, {1.0f, 0.34f, 0.45f, 1.0f}, {0.1f, 0.5f, 0.9f, 1.0f}};
    const auto warnings = FigureColorWarnings(level, "Heart.json");
    // Counted from 1 as in the messages, figure 4 takes the first of the three colours again. It
    // equals figure 1 and is close to figure 2, which gives the pairs 1-2, 1-4 and 2-4; figure 3
    // is in none.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0].rfind("Heart.json: FigureColors: figures 1 and 2 are hard to tell apart "
                                "(CIEDE2000 difference ",
                                0),
              0u)
        << warnings[0];
    EXPECT_NE(warnings[1].find("figures 1 and 4"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("figures 2 and 4"), std::string::npos) << warnings[2];

    level.FigureColors = {{1.0f, 0.3f, 0.43f, 1.0f},
                          {0.1f, 0.5f, 0.9f, 1.0f},
                          {1.0f, 0.85f, 0.2f, 1.0f},
                          {0.2f, 0.7f, 0.3f, 1.0f}};
    // Four colours for four figures leave no repeat, and none of the six pairs is close enough for
    // a warning.
    EXPECT_TRUE(FigureColorWarnings(level, "Heart.json").empty());
}
