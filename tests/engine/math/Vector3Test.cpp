#include "engine/math/Vector3.h"

#include "support/Near.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

TEST(Vector3Slerp, TurnsTheDirectionAndMovesTheLengthLinearly) {
    // Quarter turn, length 1 -> 3: halfway is 45° at length 2.
    const Vector3 half = Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f);
    ExpectNear(half, {std::sqrt(2.0f), std::sqrt(2.0f), 0});
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.25f)), 22.5f,
                1e-3f);
    // Same direction: only the length changes.
    ExpectNear(Vector3::Slerp({2, 0, 0}, {4, 0, 0}, 0.25f), {2.5f, 0, 0});
}

TEST(Vector3Slerp, ReachesItsEndsExactlyAndClampsTheFraction) {
    const Vector3 from(0.3f, -1.7f, -1.0f), to(5.25f, 2.125f, 0.0f);
    EXPECT_EQ(Vector3::Slerp(from, to, 1.0f), to);
    EXPECT_EQ(Vector3::Slerp(from, to, 7.0f), to);
    EXPECT_EQ(Vector3::Slerp(from, to, 0.0f), from);
    EXPECT_EQ(Vector3::Slerp(from, to, -2.0f), from);
}

TEST(Vector3Slerp, DegenerateVectorsStillReachTheTarget) {
    const struct {
        Vector3 from, to;
    } cases[] = {{{0, 0, 0}, {2, 1, 0}},
                 {{2, 1, 0}, {0, 0, 0}},
                 {{0, 0, 0}, {0, 0, 0}},
                 {{1, 0, 0}, {-3, 0, 0}},
                 {{0, 0, 1}, {0, 0, -1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(Vector3::Slerp(c.from, c.to, 1.0f), c.to);
        // Repeated partial steps, as a drag follows its target each frame, converge.
        Vector3 p = c.from;
        for (int i = 0; i < 200; ++i)
            p = Vector3::Slerp(p, c.to, 0.3f);
        ExpectNear(p, c.to, 1e-4f);
        const Vector3 mid = Vector3::Slerp(c.from, c.to, 0.5f);
        EXPECT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.y) && std::isfinite(mid.z));
    }
    // Opposite vectors in the screen plane turn within it: halfway is perpendicular,
    // at the mean length.
    const Vector3 mid = Vector3::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f);
    EXPECT_NEAR(mid.x, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(mid.y), 2.0f, 1e-5f);
    EXPECT_EQ(mid.z, 0.0f);
    // From zero the point moves straight out along the target's direction.
    ExpectNear(Vector3::Slerp({0, 0, 0}, {2, 0, 0}, 0.25f), {0.5f, 0, 0});
}
