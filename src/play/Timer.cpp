/*
 * Adds up frame time while running and raises the change event with the new total; stopping leaves
 * the value readable.
 */
#include "play/Timer.h"

#include "engine/time/Time.h"

namespace Vantor::Quiltor {

void Timer::Restart() {
    value_ = 0.0f;
    isRun_ = true;
}

void Timer::Resume(float value) {
    value_ = value;
    isRun_ = true;
}

void Timer::Stop() {
    isRun_ = false;
}

void Timer::Update() {
    if (!isRun_)
        return;
    value_ += GetTime().DeltaTime();
    TimerArgs args(value_);
    change_.Raise(this, args);
}

} // namespace Vantor::Quiltor
