#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

// Scales a root canvas with the screen so that layouts authored at the
// reference resolution fit any screen.
//   Expand (default): factor = min(width / refWidth, height / refHeight); the
//     whole reference area is always visible, the canvas grows along the
//     screen's longer side. Right for a portrait game on phones of any aspect
//     and on freely resized windows.
//   MatchWidth: factor = width / refWidth.  MatchHeight: height / refHeight.
class CanvasScaler : public CloneableComponent<CanvasScaler> {
public:
    enum class ScreenMatchMode { Expand, MatchWidth, MatchHeight };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode MatchMode() const { return mode_; }
    void SetMatchMode(ScreenMatchMode mode) { mode_ = mode; }

    // Pixels per canvas unit for a screen of that size (1 for an empty screen).
    float ScaleFactorFor(int screenWidth, int screenHeight) const;

private:
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    ScreenMatchMode mode_ = ScreenMatchMode::Expand;
};

} // namespace Engine
