#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kTiny = 1e-5f;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    // The ends are returned as given so that a move settles exactly on its target.
    if (!(t > 0.0f))
        return a;
    if (t >= 1.0f)
        return b;
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    const float length = lengthA + (lengthB - lengthA) * t;
    if (lengthA < kTiny || lengthB < kTiny) {
        // No angle to turn through: keep whichever direction exists.
        const Vector3 direction =
            lengthA >= kTiny ? a / lengthA : (lengthB >= kTiny ? b / lengthB : Zero());
        return direction * length;
    }
    const Vector3 fromDir = a / lengthA;
    const Vector3 toDir = b / lengthB;
    const float cosine = Mathf::Clamp(Dot(fromDir, toDir), -1.0f, 1.0f);
    if (cosine > 1.0f - 1e-6f)
        return LerpUnclamped(fromDir, toDir, t).Normalized() * length;
    Vector3 perpendicular;
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: any turn will do; in the screen plane, turn about z.
        perpendicular = Cross(Forward(), fromDir);
        if (perpendicular.SqrMagnitude() < 1e-8f)
            perpendicular = Cross(fromDir, Right());
        perpendicular = perpendicular.Normalized();
    } else {
        perpendicular = (toDir - fromDir * cosine).Normalized();
    }
    const float angle = std::acos(cosine) * t;
    return (fromDir * std::cos(angle) + perpendicular * std::sin(angle)) * length;
}

} // namespace Engine
