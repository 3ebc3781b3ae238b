/*
 * Carries the sound setting to event listeners, fixed at construction; true means sound is on.
 */
#pragma once

#include "engine/event/Event.h"

namespace Vantor::Quiltor {

class SoundArgs : public Engine::EventArgs {
public:
    explicit SoundArgs(bool isSoundOn) : isSoundOn_(isSoundOn) {}

    bool IsSoundOn() const { return isSoundOn_; }

private:
    bool isSoundOn_;
};

} // namespace Vantor::Quiltor
