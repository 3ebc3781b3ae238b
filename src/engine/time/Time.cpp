/*
 * Advances the game clock one step per frame; a rejected step throws before any counter has
 * changed.
 */
#include "engine/time/Time.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

void Time::BeginFrame(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f)
        throw std::invalid_argument("Time: the frame step must be a finite number >= 0");
    deltaTime_ = deltaTime;
    total_ += deltaTime;
    sinceLevelLoad_ += deltaTime;
    ++frameCount_;
}

} // namespace Engine
