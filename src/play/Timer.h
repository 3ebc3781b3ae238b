#pragma once

#include "engine/scene/Component.h"
#include "play/ITimer.h"

namespace Vantor::Quiltor {

// Counts game time while running and reports it every frame.
class Timer : public Engine::Component, public ITimer {
public:
    Engine::Event<TimerArgs>& Change() override { return change_; }
    float Value() const override { return value_; }
    void Restart() override;
    void Resume(float value) override;
    void Stop() override;
    bool IsRunning() const { return isRun_; }

protected:
    void Update() override;

private:
    Engine::Event<TimerArgs> change_;
    float value_ = 0.0f;
    bool isRun_ = false;
};

} // namespace Vantor::Quiltor
