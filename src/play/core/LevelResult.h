#pragma once

#include "play/core/ILevelResult.h"

namespace Vantor::Quiltor {

// Score = figures / drops, less 0.02 per second of the whole time once the time
// passes 10 seconds; exactly 1 is Perfect, above 0.65 Excellent, else Good.
// Single precision throughout, so grades match on every platform.
class LevelResult final : public ILevelResult {
public:
    void Reset(std::int32_t minStepsCount) override;
    void IncreaseAttempt() override;
    LevelResultGrade GetResult() const override;
    void UpdateTime(float time) override;
    std::int32_t Attempts() const override { return attemptCounter; }
    void SetAttempts(std::int32_t attempts) override { attemptCounter = attempts; }

private:
    std::int32_t attemptCounter = 0;
    std::int32_t minStepsCount = 0;
    float time = 0.0f;
    const float timePerfect = 10.0f;
    const float resultDecreaseByTime = 0.02f;
    const float resultExcellentThreshold = 0.65f;
};

} // namespace Vantor::Quiltor
