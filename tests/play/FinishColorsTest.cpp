#include "play/FinishColors.h"
#include "levels/ColorDifference.h"
#include "levels/Level.h"
#include "play/LevelNameLabels.h"

#include <gtest/gtest.h>

using namespace Vantor::Quiltor;

TEST(FinishColors, ContrastRatiosOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio(Engine::Color::White(), Engine::Color::Black()), 21.0f, 1e-3f);
    EXPECT_NEAR(ContrastRatio(Engine::Color::Black(), Engine::Color::White()), 21.0f, 1e-3f);
    EXPECT_NEAR(ContrastRatio({0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}), 1.0f, 1e-6f);
    // #767676 on white is the classic 4.54 : 1.
    const float g = 118.0f / 255.0f;
    EXPECT_NEAR(ContrastRatio({g, g, g, 1.0f}, Engine::Color::White()), 4.54f, 0.01f);
}

// The picture sits on the level's own background when the finished cells
// stand out from it; a cream fill on a cream background gets a dark backdrop.
TEST(FinishColors, PictureBackdropKeepsTheCellsReadable) {
    Level dark;
    dark.BackgroundColor = {0.15f, 0.17f, 0.22f, 1.0f};
    dark.WinFillColor = {0.98f, 0.95f, 0.88f, 1.0f};
    EXPECT_EQ(PictureBackdrop(dark), dark.BackgroundColor);

    Level cream = dark;
    cream.BackgroundColor = {0.95f, 0.93f, 0.88f, 1.0f};
    const Engine::Color backdrop = PictureBackdrop(cream);
    EXPECT_GE(ContrastRatio(backdrop, cream.WinFillColor), 3.0f);

    Level generated;
    generated.BuildRandom(5);
    const auto colors = FinishColors(generated);
    ASSERT_EQ(colors.size(), static_cast<std::size_t>(generated.FigureCount));
    EXPECT_EQ(colors.back(), GeneratedFinishColor(generated.FigureCount, generated.FigureCount));

    // Cells readable on their backdrop get no rim; cells from dark to light,
    // which no backdrop serves, get one that stands out from it.
    EXPECT_EQ(PictureCellRim(dark).a, 0.0f);
    EXPECT_EQ(PictureCellRim(cream).a, 0.0f);
    EXPECT_GE(ContrastRatio(PictureCellRim(generated), PictureBackdrop(generated)), 3.0f);
}

TEST(LevelNameLabels, AuthoredLevelsShowTheirNameGeneratedOnesTheirNumber) {
    Level house;
    house.Name = "House";
    EXPECT_EQ(LevelTitle(house, 4), "House");
    Level unnamed;
    EXPECT_EQ(LevelTitle(unnamed, 7), "Level 7");
    Level generated;
    generated.BuildRandom(3);
    EXPECT_EQ(LevelTitle(generated, 6), "Level 6");
}
