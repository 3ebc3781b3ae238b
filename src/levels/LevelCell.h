#pragma once

#include <cstdint>

namespace Vantor::Quiltor {

// What a board position is in level data.
enum class ConstructorMode : std::int32_t {
    normal = 0, // not part of the board
    active = 1, // a playable cell
    wall = 2,   // part of the board, never covered
};

// One board position of an authored level.
struct LevelCell {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    ConstructorMode Mode = ConstructorMode::normal;
    // 0: not given to a figure yet, the builder's growth assigns it; k: figure k.
    std::int32_t FigureIndex = 0;

    bool operator==(const LevelCell&) const = default;
};

} // namespace Vantor::Quiltor
