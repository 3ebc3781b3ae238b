/*
 * Builds, combines, applies and measures rotations. Euler multiplies three AngleAxis turns, and
 * EulerAngles undoes that same order, so the two must change together. Products are not
 * renormalised, so rounding error can build up over long chains.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero())
        return Identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) *
           AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::operator*(const Quaternion& r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y - x * r.z + y * r.w + z * r.x,
            w * r.z + x * r.y - y * r.x + z * r.w, w * r.w - x * r.x - y * r.y - z * r.z};
}

// Expands q * v * inverse(q) into two cross products. The shortcut holds only for unit length; any
// other quaternion distorts the vector.
Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u(x, y, z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Inverse() const {
    // Dividing by the squared length keeps the inverse right for quaternions that are not unit
    // length.
    const float norm = x * x + y * y + z * z + w * w;
    if (norm <= 0.0f)
        return Identity();
    return {-x / norm, -y / norm, -z / norm, w / norm};
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped. Rounding can push d above 1, where
    // acos gives NaN; the early return covers that too.
    const float d = std::fabs(Dot(a, b));
    if (d > 1.0f - 1e-6f)
        return 0.0f;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // A tiny negative such as -1e-6 becomes exactly 360 when 360 is added in float, so it is
    // folded to 0 to keep the range half-open.
    return r >= 360.0f ? 0.0f : r;
}
} // namespace

Vector3 Quaternion::EulerAngles() const {
    // The inverse of Euler's z-then-x-then-y order: R = Ry * Rx * Rz.
    const float sinX = Mathf::Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ax, ay, az;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: fold the z turn into y.
        ax = sinX > 0.0f ? 90.0f : -90.0f;
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        az = 0.0f;
    } else {
        ax = std::asin(sinX) * Mathf::Rad2Deg;
        ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {Wrap360(ax), Wrap360(ay), Wrap360(az)};
}

} // namespace Engine
