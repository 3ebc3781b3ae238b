#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A unit quaternion rotation. Angles are in degrees; a positive angle about z turns x
// towards y (counter-clockwise on screen, where y points up).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Rotation by angle degrees about axis (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation about z, then x, then y, each in degrees. Euler(0, 0, a) is a turn in the
    // plane of the screen.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }

    // Applies rhs first, then this.
    Quaternion operator*(const Quaternion& rhs) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;

    Quaternion Inverse() const;
    static float Dot(const Quaternion& a, const Quaternion& b);
    // Angle in degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // The rotation as Euler angles in degrees, each in [0, 360), such that
    // Euler(EulerAngles()) is the same rotation.
    Vector3 EulerAngles() const;
};

} // namespace Engine
