#include "play/DurationFormat.h"

#include <cmath>
#include <cstdio>

namespace Vantor::Quiltor {

std::string FormatDuration(float seconds) {
    double value = std::fabs(static_cast<double>(seconds));
    if (!std::isfinite(value))
        value = 0.0;
    const double milliseconds = std::round(value * 1000.0);
    // Days are dropped before converting, so even absurd times stay in range.
    const double secondsOfDay = std::fmod(std::floor(milliseconds / 1000.0), 86400.0);
    const int total = static_cast<int>(secondsOfDay);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
    return text;
}

} // namespace Vantor::Quiltor
