#pragma once

#include "engine/event/Event.h"

namespace Vantor::Quiltor {

// Running level time in seconds.
class TimerArgs : public Engine::EventArgs {
public:
    explicit TimerArgs(float value) : value_(value) {}

    float Value() const { return value_; }

private:
    float value_;
};

} // namespace Vantor::Quiltor
