#pragma once

#include "model/ModelFwd.h"

namespace Vantor::Quiltor {

// One board cell. It never changes: covering or uncovering it puts a new cell
// in its place.
class ICell {
public:
    virtual ~ICell() = default;

    // Part of the playing field; nothing is placed on inactive cells.
    virtual bool IsActive() const = 0;
    // Drawn, but never covered by a figure.
    virtual bool IsWall() const = 0;
    // Orientation on the triangle grid (odd X); false on the other grids.
    virtual bool IsInverse() const = 0;
    // The figure covering the cell, or null.
    virtual FigurePtr PlacedFigure() const = 0;
};

} // namespace Vantor::Quiltor
