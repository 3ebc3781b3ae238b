#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// Unclamped; callers that need a bounded fraction clamp it themselves.
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Nearest value, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> 0, 2.5 -> 2),
// independent of the floating-point environment's rounding mode.
inline float Round(float value) {
    const float down = std::floor(value);
    const float rest = value - down;
    if (rest > 0.5f)
        return down + 1.0f;
    if (rest < 0.5f)
        return down;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}
// Out-of-range values saturate and NaN gives 0, where a bare cast would be undefined.
inline int RoundToInt(float value) {
    const float r = Round(value);
    if (!(r == r))
        return 0;
    if (r >= 2147483648.0f)
        return 2147483647;
    if (r < -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(r);
}

// Equal within a few units of the last place, with an absolute floor near zero.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * 1.17549435e-38f);
}

} // namespace Engine::Mathf
