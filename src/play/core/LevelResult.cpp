#include "play/core/LevelResult.h"

#include <algorithm>

namespace Vantor::Quiltor {

void LevelResult::Reset(std::int32_t minSteps) {
    attemptCounter = 0;
    minStepsCount = minSteps;
    time = 0.0f;
}

void LevelResult::IncreaseAttempt() {
    ++attemptCounter;
}

void LevelResult::UpdateTime(float value) {
    time = value;
}

LevelResultGrade LevelResult::GetResult() const {
    // No drop counted means nothing was played; grade it as the floor rather than
    // dividing by zero.
    float score = attemptCounter > 0
                      ? static_cast<float>(minStepsCount) / static_cast<float>(attemptCounter)
                      : 0.0f;
    if (time > timePerfect) {
        const float penalty = time * resultDecreaseByTime;
        score = std::clamp(score - penalty, 0.0f, 1.0f);
    }
    if (score == 1.0f)
        return LevelResultGrade::Perfect;
    if (score > resultExcellentThreshold)
        return LevelResultGrade::Excellent;
    return LevelResultGrade::Good;
}

} // namespace Vantor::Quiltor
