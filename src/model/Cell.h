/*
 * Holds three flags and a shared figure pointer, all fixed at construction because the class has
 * no setters.
 */
#pragma once

#include "model/ICell.h"

namespace Vantor::Quiltor {

class Cell final : public ICell {
public:
    Cell(bool isActive, bool isWall, bool isInverse);
    // The flags of `cell`, covered by `figure` (null uncovers).
    Cell(const ICell& cell, FigurePtr figure);

    bool IsActive() const override { return isActive_; }
    bool IsWall() const override { return isWall_; }
    bool IsInverse() const override { return isInverse_; }
    FigurePtr PlacedFigure() const override { return placedFigure_; }

private:
    bool isActive_;
    bool isWall_;
    bool isInverse_;
    // Stays null in a cell built from flags alone.
    FigurePtr placedFigure_;
};

} // namespace Vantor::Quiltor
