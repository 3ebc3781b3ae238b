/*
 * Checks how a Level gets its contents: from default construction, from BuildRandom with a single
 * number, and from Build with painted cells. The generated levels are tested twice, first against
 * a few exact descriptions and then over 1500 numbers against limits that widen as the number
 * grows. The Build tests cover what is derived from the cells and what a failed call leaves
 * behind.
 */
#include "levels/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace Vantor::Quiltor;

namespace {

TEST(Level, NewDescriptionHasTheDocumentedDefaults) {
    const Level level;
    EXPECT_FALSE(level.isGenerated);
    EXPECT_EQ(level.SizeX, 0);
    EXPECT_EQ(level.SizeY, 0);
    EXPECT_EQ(level.Name, "");
    EXPECT_EQ(level.GameMode, GameMode::Square);
    EXPECT_EQ(level.Seed, 0);
    EXPECT_EQ(level.FigureCount, 0);
    EXPECT_EQ(level.BackgroundColor, Engine::Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f));
    EXPECT_EQ(level.WinFillColor, Engine::Color::White());
    EXPECT_TRUE(level.LevelCells.empty());
    EXPECT_TRUE(level.FigureColors.empty());
}

TEST(GameMode, UnknownValuesPlayAsSquare) {
    EXPECT_EQ(EffectiveGameMode(GameMode::Hexagon), GameMode::Hexagon);
    EXPECT_EQ(EffectiveGameMode(GameMode::Triangle), GameMode::Triangle);
    EXPECT_EQ(EffectiveGameMode(static_cast<GameMode>(3)), GameMode::Square);
    EXPECT_EQ(EffectiveGameMode(static_cast<GameMode>(-1)), GameMode::Square);
}

// One row of expected results. The index is both the argument to BuildRandom and the value
// expected back as Seed and at the end of Name.
struct GeneratedCase {
    int index;
    int sizeX;
    int sizeY;
    GameMode mode;
    int figures;
};

class GeneratedLevel : public testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedLevel, MatchesTheKnownDescription) {
    const auto& c = GetParam();
    Level level;
    // Both colours are set to values a new Level does not have, so a BuildRandom that reset them
    // would be noticed by the comparisons below.
    level.FigureColors = {Engine::Color::Black()};
    level.WinFillColor = Engine::Color::Grey();
    level.BuildRandom(c.index);
    EXPECT_TRUE(level.isGenerated);
    EXPECT_EQ(level.Seed, c.index);
    EXPECT_EQ(level.Name, "Generated " + std::to_string(c.index));
    EXPECT_EQ(level.SizeX, c.sizeX);
    EXPECT_EQ(level.SizeY, c.sizeY);
    EXPECT_EQ(level.GameMode, c.mode);
    EXPECT_EQ(level.FigureCount, c.figures);
    // Only the four drawn fields, the seed and the name change.
    EXPECT_EQ(level.FigureColors, std::vector<Engine::Color>{Engine::Color::Black()});
    EXPECT_EQ(level.WinFillColor, Engine::Color::Grey());
    EXPECT_EQ(level.BackgroundColor, Level::DefaultBackgroundColor);
    EXPECT_TRUE(level.LevelCells.empty());
}

// Numbers 0 to 3 between them cover all three modes on the smallest board. 100 and 999 sample
// later bands: 100 / 50 = 2 allows sides up to 5 and up to 6 figures, while 999 / 50 = 19 is past
// both caps and gives 15 x 15 with 8 figures.
INSTANTIATE_TEST_SUITE_P(Known, GeneratedLevel,
                         testing::Values(GeneratedCase{0, 4, 4, GameMode::Triangle, 4},
                                         GeneratedCase{1, 4, 4, GameMode::Hexagon, 4},
                                         GeneratedCase{2, 4, 4, GameMode::Square, 4},
                                         GeneratedCase{3, 4, 4, GameMode::Triangle, 3},
                                         GeneratedCase{100, 5, 4, GameMode::Triangle, 6},
                                         GeneratedCase{999, 15, 15, GameMode::Square, 8}));

TEST(Level, GeneratedLevelsStayInsideTheirBands) {
    bool reached15 = false;
    bool reached8 = false;
    int kinds[3] = {};
    for (int n = 0; n < 1500; ++n) {
        Level level;
        level.BuildRandom(n);
        // The limits rise by one every 50 numbers until they reach 15 and 8. For n = 120, q is 2,
        // so a side may be at most 5 and there may be at most 6 figures.
        const int q = n / 50;
        const int largestSide = std::min(q + 3, 15);
        const int mostFigures = std::min(q + 4, 8);
        ASSERT_GE(std::min(level.SizeX, level.SizeY), 4) << n;
        // For n below 50, q + 3 is 3, which is under the smallest side of 4, so the upper limit is
        // lifted to 4.
        ASSERT_LE(std::max(level.SizeX, level.SizeY), std::max(largestSide, 4)) << n;
        ASSERT_GE(level.FigureCount, 3) << n;
        ASSERT_LE(level.FigureCount, mostFigures) << n;
        // These two checks must come before the mode is used as an index: a failed ASSERT leaves
        // the test, so kinds is not accessed outside its three entries.
        ASSERT_GE(static_cast<int>(level.GameMode), 0);
        ASSERT_LE(static_cast<int>(level.GameMode), 2);
        ++kinds[static_cast<int>(level.GameMode)];
        // 600 is the first number whose band reaches 15 (600 / 50 + 3); 599 still gives 11 + 3 =
        // 14.
        if (n < 600) {
            ASSERT_LT(std::max(level.SizeX, level.SizeY), 15) << n;
        }
        // Likewise 200 / 50 + 4 is the first band that allows 8 figures, and 199 stops at 7.
        if (n < 200) {
            ASSERT_LT(level.FigureCount, 8) << n;
        }
        reached15 = reached15 || level.SizeX == 15 || level.SizeY == 15;
        reached8 = reached8 || level.FigureCount == 8;
    }
    // The limits above would also hold for a generator that never came near them, so these flags
    // prove that both maxima really occur.
    EXPECT_TRUE(reached15);
    EXPECT_TRUE(reached8);
    // An even split of 1500 levels would be 500 per mode; 400 leaves room for chance but catches a
    // mode that is clearly favoured or neglected.
    for (const int count : kinds)
        EXPECT_GT(count, 400);
}

TEST(Level, TheSameNumberGivesTheSameDescription) {
    Level a;
    Level b;
    a.BuildRandom(421);
    b.BuildRandom(421);
    EXPECT_EQ(a, b);
}

TEST(Level, BuildDerivesSizeAndFigureCountFromTheCells) {
    Level level;
    // Set beforehand so that the last check can show that Build leaves this flag as it was.
    level.isGenerated = true;
    // Sizes come from the largest coordinates plus one: X 6 gives 7, and Y 4 gives 5. The X
    // maximum sits on a wall, so walls count towards the size. FigureCount is the highest figure
    // index, 5, although only figures 1, 2 and 5 appear.
    const std::vector<LevelCell> cells{{0, 0, ConstructorMode::active, 1},
                                       {6, 1, ConstructorMode::wall, 0},
                                       {2, 4, ConstructorMode::active, 5},
                                       {3, 3, ConstructorMode::normal, 2}};
    const std::vector<Engine::Color> colors{Engine::Color::Black(), Engine::Color::White()};
    level.Build("Painted", cells, GameMode::Hexagon, 77, Engine::Color::Grey(),
                Engine::Color::Clear(), colors);
    EXPECT_EQ(level.SizeX, 7);
    EXPECT_EQ(level.SizeY, 5);
    EXPECT_EQ(level.FigureCount, 5);
    EXPECT_EQ(level.Name, "Painted");
    EXPECT_EQ(level.GameMode, GameMode::Hexagon);
    EXPECT_EQ(level.Seed, 77);
    EXPECT_EQ(level.BackgroundColor, Engine::Color::Grey());
    EXPECT_EQ(level.WinFillColor, Engine::Color::Clear());
    EXPECT_EQ(level.LevelCells, cells);
    EXPECT_EQ(level.FigureColors, colors);
    EXPECT_TRUE(level.isGenerated);
}

TEST(Level, BuildWithoutCellsFailsAfterTakingTheOtherArguments) {
    Level level;
    // Recognisable old values, needed to see that the failed call does not touch the derived
    // fields.
    level.SizeX = 3;
    level.SizeY = 2;
    level.FigureCount = 4;
    // The exception does not roll anything back. Whoever catches it holds a level with the new
    // name, mode, seed and colours but the old sizes and figure count.
    EXPECT_THROW(level.Build("Empty", {}, GameMode::Triangle, 9, Engine::Color::Black(),
                             Engine::Color::Black(), {Engine::Color::Grey()}),
                 std::invalid_argument);
    EXPECT_EQ(level.Name, "Empty");
    EXPECT_EQ(level.GameMode, GameMode::Triangle);
    EXPECT_EQ(level.Seed, 9);
    EXPECT_EQ(level.FigureColors.size(), 1u);
    EXPECT_EQ(level.SizeX, 3);
    EXPECT_EQ(level.SizeY, 2);
    EXPECT_EQ(level.FigureCount, 4);
}

} // namespace
