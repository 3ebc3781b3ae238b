/*
 * Checks quaternions mostly by turning vectors with them and comparing the results within a
 * tolerance, since different angle triples can stand for the same rotation.
 */
#include "engine/math/Quaternion.h"

#include "support/Near.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Quaternion, TurnAboutZIsCounterClockwiseInTheScreenPlane) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
    ExpectNear(Quaternion::Euler(0, 0, -90) * Vector3(1, 0, 0), {0, -1, 0});
    // Only x and y turn: 2 * cos 60° = 1 and 2 * sin 60° = 1.7320508, while z keeps its 3.
    ExpectNear(Quaternion::Euler(0, 0, 60) * Vector3(2, 0, 3), {1.0f, 1.7320508f, 3.0f});
    ExpectNear(Quaternion::Identity() * Vector3(4, 5, 6), {4, 5, 6});
}

TEST(Quaternion, AngleAxisAndProductCompose) {
    const Quaternion a = Quaternion::AngleAxis(30, {0, 0, 2}); // axis length does not matter
    const Quaternion b = Quaternion::AngleAxis(60, {0, 0, 1});
    // Turns about the same axis add up: 30° + 60° takes x to y.
    ExpectNear((a * b) * Vector3(1, 0, 0), {0, 1, 0});
    // rhs applies first: x turned 90° about z gives y, then 90° about x gives z.
    const Quaternion q =
        Quaternion::AngleAxis(90, {1, 0, 0}) * Quaternion::AngleAxis(90, {0, 0, 1});
    ExpectNear(q * Vector3(1, 0, 0), {0, 0, 1});
    ExpectNear((q.Inverse() * q) * Vector3(3, -2, 1), {3, -2, 1});
    // A zero axis gives no direction to turn about, so the result is no turn, whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
    EXPECT_NEAR(Quaternion::Angle(a, b), 30.0f, 1e-3f);
}

TEST(Quaternion, EulerAnglesReadBackTheRotation) {
    const Vector3 cases[] = {{0, 0, 90}, {0, 0, 300}, {10, 20, 30}, {80, 190, 5}, {0, 0, 0}};
    for (const Vector3& angles : cases) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 back = q.EulerAngles();
        // Same rotation, whichever triple represents it.
        for (const Vector3 v : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)})
            ExpectNear(Quaternion::Euler(back) * v, q * v, 1e-4f);
    }
    // Here the triple itself matters: a negative angle reads back as its positive equal, -90 + 360
    // = 270.
    ExpectNear(Quaternion::Euler(0, 0, -90).EulerAngles(), {0, 0, 270}, 1e-3f);
}
