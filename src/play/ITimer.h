#pragma once

#include "engine/event/Event.h"
#include "play/TimerArgs.h"

namespace Vantor::Quiltor {

// The level timer. Change is raised every frame while it runs.
class ITimer {
public:
    virtual ~ITimer() = default;

    virtual Engine::Event<TimerArgs>& Change() = 0;
    virtual float Value() const = 0;
    // From 0, running; raises nothing by itself.
    virtual void Restart() = 0;
    // From `value` seconds, running: a play taken up again, or a pause ended.
    virtual void Resume(float value) = 0;
    // Freezes Value.
    virtual void Stop() = 0;
};

} // namespace Vantor::Quiltor
