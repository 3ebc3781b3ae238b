/*
 * Checks rounding, clamping and interpolation in Mathf against fixed values, including inputs that
 * an int cannot hold.
 */
#include "engine/math/Mathf.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

TEST(Mathf, RoundToIntSendsHalvesToTheEvenNeighbour) {
    // 0.49999997f is the largest float below a half, and 1e7f + 1 lies where floats are whole
    // numbers one apart. Adding 0.5 and cutting off would round both up wrongly.
    const struct {
        float value;
        int expected;
    } cases[] = {{0.5f, 0},        {1.5f, 2},
                 {-0.5f, 0},       {2.5f, 2},
                 {-1.5f, -2},      {-2.5f, -2},
                 {3.5f, 4},        {0.49999997f, 0},
                 {0.50000006f, 1}, {-0.50000006f, -1},
                 {2.0f, 2},        {-7.25f, -7},
                 {7.75f, 8},       {1e7f + 1.0f, 10000001}};
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    // NaN gives 0, and values out of range stop at the nearest int limit.
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), 2147483647);
    EXPECT_EQ(Mathf::RoundToInt(-INFINITY), -2147483647 - 1);
}

TEST(Mathf, ClampsAndInterpolates) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Mathf::Clamp(9, 1, 8), 8);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // Lerp limits the fraction 3 to 1 and so ends at 4; LerpUnclamped goes on past the end, 2 + 2
    // * 2 = 6.
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
}
