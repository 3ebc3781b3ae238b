/*
 * Checks how a play is graded from its number of figures, the drops counted and the seconds taken.
 * A helper runs a fresh result through reset, attempts, time and reading, in that order, and a
 * table feeds it cases close to the limits between grades. The remaining tests reuse one result
 * for two plays and try counts of zero or less.
 */
#include "play/core/LevelResult.h"

#include <gtest/gtest.h>

using namespace Vantor::Quiltor;

namespace {

LevelResultGrade Grade(int figures, int drops, float seconds) {
    LevelResult result;
    result.Reset(figures);
    for (int i = 0; i < drops; ++i)
        result.IncreaseAttempt();
    result.UpdateTime(seconds);
    return result.GetResult();
}

struct GradeCase {
    int figures;
    int drops;
    float seconds;
    LevelResultGrade grade;
};

class Grading : public testing::TestWithParam<GradeCase> {};

TEST_P(Grading, GivesTheExpectedStars) {
    const auto& c = GetParam();
    EXPECT_EQ(Grade(c.figures, c.drops, c.seconds), c.grade)
        << c.figures << " figures, " << c.drops << " drops, " << c.seconds << " s";
}

// While time is short the share of figures to drops decides: 5 of 5 is Perfect, 4 of 5 Excellent,
// 5 of 10 Good. Longer times lower even a play without a wasted drop: one figure in one drop is
// Excellent at 17 s and Good at 18 s.
INSTANTIATE_TEST_SUITE_P(
    Worked, Grading,
    testing::Values(GradeCase{5, 5, 8.0f, LevelResultGrade::Perfect},
                    GradeCase{5, 5, 10.0f, LevelResultGrade::Perfect},
                    GradeCase{5, 5, 10.5f, LevelResultGrade::Excellent},
                    GradeCase{4, 5, 5.0f, LevelResultGrade::Excellent},
                    GradeCase{5, 10, 5.0f, LevelResultGrade::Good},
                    GradeCase{4, 4, 12.0f, LevelResultGrade::Excellent},
                    GradeCase{4, 4, 20.0f, LevelResultGrade::Good},
                    GradeCase{3, 3, 60.0f, LevelResultGrade::Good},
                    // 13 / 20 is 0.65 exactly in single precision: not above it.
                    GradeCase{13, 20, 0.0f, LevelResultGrade::Good},
                    GradeCase{14, 20, 0.0f, LevelResultGrade::Excellent},
                    // Just past 10 s the whole time counts.
                    GradeCase{5, 5, 10.001f, LevelResultGrade::Excellent},
                    GradeCase{1, 1, 17.0f, LevelResultGrade::Excellent},
                    GradeCase{1, 1, 18.0f, LevelResultGrade::Good}));

TEST(LevelResult, ResetStartsANewPlayAndReadingChangesNothing) {
    LevelResult result;
    result.Reset(2);
    for (int i = 0; i < 7; ++i)
        result.IncreaseAttempt();
    result.UpdateTime(40.0f);
    EXPECT_EQ(result.GetResult(), LevelResultGrade::Good);
    // Seven drops and 40 s are on record here. If either survived the reset, three figures in
    // three drops could not read Perfect below.
    result.Reset(3);
    result.IncreaseAttempt();
    result.IncreaseAttempt();
    result.IncreaseAttempt();
    EXPECT_EQ(result.GetResult(), LevelResultGrade::Perfect);
    EXPECT_EQ(result.GetResult(), LevelResultGrade::Perfect);
}

TEST(LevelResult, NoDropsOrNoFiguresGradeAsTheFloor) {
    // No drops would mean dividing by zero, so this case needs a defined answer: Good, even for a
    // quick play.
    EXPECT_EQ(Grade(4, 0, 3.0f), LevelResultGrade::Good);
    EXPECT_EQ(Grade(4, 0, 30.0f), LevelResultGrade::Good);
    EXPECT_EQ(Grade(0, 3, 3.0f), LevelResultGrade::Good);
    EXPECT_EQ(Grade(-2, 3, 30.0f), LevelResultGrade::Good);
}

} // namespace
