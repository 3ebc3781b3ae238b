#pragma once

#include "frontend/IAudioPlayer.h"

#include <functional>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

// Writes each sound to the shared log; a hook sees the world as the sound starts.
class RecordingAudioPlayer final : public IAudioPlayer {
public:
    explicit RecordingAudioPlayer(std::vector<std::string>& log) : log_(log) {}

    void PlayFigureWasPlaced() override {
        log_.push_back("sound placed");
        if (onPlaced)
            onPlaced();
    }
    void PlayFigureDropImpossible() override { log_.push_back("sound impossible"); }
    void PlayFilling() override { log_.push_back("sound filling"); }

    std::function<void()> onPlaced;

private:
    std::vector<std::string>& log_;
};

} // namespace Vantor::Quiltor::Testing
