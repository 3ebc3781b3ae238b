#pragma once

#include "play/core/LevelResultGrade.h"

#include <cstdint>

namespace Vantor::Quiltor {

// Grading of the current play from its drops and its time.
class ILevelResult {
public:
    virtual ~ILevelResult() = default;
    virtual void Reset(std::int32_t minStepsCount) = 0;
    virtual void IncreaseAttempt() = 0;
    virtual LevelResultGrade GetResult() const = 0;
    virtual void UpdateTime(float time) = 0;
    // The drops counted so far; a play taken up again brings its count back.
    virtual std::int32_t Attempts() const = 0;
    virtual void SetAttempts(std::int32_t attempts) = 0;
};

} // namespace Vantor::Quiltor
