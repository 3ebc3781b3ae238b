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

// The kind's name as players and the tools print it.
constexpr const char* GameModeName(GameMode mode) {
    switch (EffectiveGameMode(mode)) {
    case GameMode::Hexagon:
        return "Hexagon";
    case GameMode::Triangle:
        return "Triangle";
    default:
        return "Square";
    }
}

} // namespace Vantor::Quiltor
