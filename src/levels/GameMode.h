#pragma once

#include <cstdint>

namespace Vantor::Quiltor {

// The grid kind of a level.
enum class GameMode : std::int32_t {
    Square = 0,
    Hexagon = 1,
    Triangle = 2,
};

// Level data may carry any number here; whatever is not a known kind plays as squares.
constexpr GameMode EffectiveGameMode(GameMode mode) {
    switch (mode) {
    case GameMode::Hexagon:
    case GameMode::Triangle:
        return mode;
    default:
        return GameMode::Square;
    }
}

} // namespace Vantor::Quiltor
