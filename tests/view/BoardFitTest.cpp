/*
 * Checks the pure layout arithmetic with plain numbers and no scene: the camera size for a board,
 * the pool's slots, and the shrinking of figures.
 */
#include "view/BoardFit.h"

#include <gtest/gtest.h>

using namespace Vantor::Quiltor;

// A 3 x 2 board in the full-width rectangle of a 1080 x 1920 screen: the width
// decides; the height would allow more.
TEST(BoardFit, WidthLimitedBoardOfThreeByTwo) {
    const BoardExtent extent{-0.5f, 2.5f, -0.5f, 1.5f};
    // 1.5 * 1.778 = 2.667, half the world height shown.
    EXPECT_NEAR(FitOrthographicSize(extent, 1080.0f, 1200.0f, 1080, 1920),
                540.0f * 3 / 1080 * (1920.0f / 1080), 1e-5f);
    // A tall board: the height decides.
    const BoardExtent tall{-0.5f, 0.5f, -0.5f, 9.5f};
    EXPECT_FLOAT_EQ(FitOrthographicSize(tall, 1080.0f, 1200.0f, 1080, 1920), 960.0f * 10 / 1200);
}

TEST(BoardFit, OddPixelWidthHalvesDownwards) {
    const BoardExtent extent{-0.5f, 2.5f, -0.5f, 0.5f};
    // Half of 1081 counts as 540, not 540.5, which gives 2.6617 instead of 2.6642.
    EXPECT_FLOAT_EQ(FitOrthographicSize(extent, 1081.0f, 1200.0f, 1081, 1920),
                    540.0f * 3 / 1081 * (1920.0f / 1081.0f));
}

TEST(BoardFit, SlotsAreEqualColumnsCentredOnTheStrip) {
    // Columns are 1000 / 4 = 250 wide, so the first centre is -500 + 125 = -375; the 0.9 narrows
    // only the width, to 225.
    const float expected[] = {-375.0f, -125.0f, 125.0f, 375.0f};
    for (int i = 0; i < 4; ++i) {
        const auto slot = PoolSlot(i, 4, 1000.0f, 200.0f, 0.9f);
        EXPECT_FLOAT_EQ(slot.localPosition.x, expected[i]);
        EXPECT_FLOAT_EQ(slot.localPosition.y, 100.0f);
        EXPECT_FLOAT_EQ(slot.size.x, 225.0f);
        EXPECT_FLOAT_EQ(slot.size.y, 200.0f);
    }
    const auto single = PoolSlot(0, 1, 1000.0f, 200.0f, 0.9f);
    EXPECT_FLOAT_EQ(single.localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(single.size.x, 900.0f);
}

TEST(BoardFit, FiguresShrinkToTheirSlotButNeverGrow) {
    // The tighter side decides: 2 / 4 here, 3 / 6 next, and 1 caps the last.
    EXPECT_FLOAT_EQ(PoolFitFactor(4.0f, 1.0f, {2.0f, 3.0f}), 0.5f);
    EXPECT_FLOAT_EQ(PoolFitFactor(1.0f, 6.0f, {2.0f, 3.0f}), 0.5f);
    EXPECT_FLOAT_EQ(PoolFitFactor(1.0f, 1.0f, {2.0f, 3.0f}), 1.0f);
}
