/*
 * Builds a cell either uncovered from three flags, or with another cell's flags and a given
 * covering figure.
 */
#include "model/Cell.h"

#include <utility>

namespace Vantor::Quiltor {

Cell::Cell(bool isActive, bool isWall, bool isInverse)
    : isActive_(isActive), isWall_(isWall), isInverse_(isInverse) {}

Cell::Cell(const ICell& cell, FigurePtr figure)
    : isActive_(cell.IsActive()), isWall_(cell.IsWall()), isInverse_(cell.IsInverse()),
      placedFigure_(std::move(figure)) {}

} // namespace Vantor::Quiltor
