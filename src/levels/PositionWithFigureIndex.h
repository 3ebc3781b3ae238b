#pragma once

#include "model/Position.h"

#include <cstdint>

namespace Vantor::Quiltor {

// A playable cell of an authored board and the figure it belongs to (0 while
// unassigned). Changed in place while the builder gives out seed cells.
struct PositionWithFigureIndex {
    Vantor::Quiltor::Position Position;
    std::int32_t FigureIndex = 0;

    PositionWithFigureIndex(Vantor::Quiltor::Position position, std::int32_t figureIndex)
        : Position(position), FigureIndex(figureIndex) {}
};

} // namespace Vantor::Quiltor
