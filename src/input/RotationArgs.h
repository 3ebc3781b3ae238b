#pragma once

#include "engine/event/Event.h"

#include <cstdint>

namespace Vantor::Quiltor {

// A request to turn a pool figure; only the sign of Direction matters to the game.
class RotationArgs : public Engine::EventArgs {
public:
    RotationArgs(std::int32_t figureIndex, std::int32_t direction)
        : figureIndex_(figureIndex), direction_(direction) {}

    std::int32_t FigureIndex() const { return figureIndex_; }
    std::int32_t Direction() const { return direction_; }

private:
    std::int32_t figureIndex_;
    std::int32_t direction_;
};

} // namespace Vantor::Quiltor
