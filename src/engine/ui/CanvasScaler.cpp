/*
 * Works out how many screen pixels one canvas unit takes, from the screen's size, the reference
 * resolution and the match mode.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace Engine {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution_.x <= 0.0f ||
        referenceResolution_.y <= 0.0f)
        return 1.0f;
    const float byWidth = static_cast<float>(screenWidth) / referenceResolution_.x;
    const float byHeight = static_cast<float>(screenHeight) / referenceResolution_.y;
    switch (mode_) {
    case ScreenMatchMode::MatchWidth:
        return byWidth;
    case ScreenMatchMode::MatchHeight:
        return byHeight;
    case ScreenMatchMode::Expand:
    default:
        // With reference 1080 by 1920, a 540 by 1920 screen gives 0.5 and 1, so 0.5 is taken.
        return std::min(byWidth, byHeight);
    }
}

} // namespace Engine
