#pragma once

#include "model/ModelFwd.h"
#include "model/Position.h"

#include <utility>

namespace Vantor::Quiltor {

// One pool slot, copied by value. Placed changes only through the pool's
// SetPlacedStatus and Figure only through ReplaceFigure; PlacedCorePosition is
// written by the play controller after a placement and kept when the figure
// goes back to the pool.
class FigurePoolElement {
public:
    explicit FigurePoolElement(FigurePtr figure) : figure_(std::move(figure)) {}

    const FigurePtr& Figure() const { return figure_; }
    void SetFigure(FigurePtr figure) { figure_ = std::move(figure); }
    bool Placed() const { return placed_; }
    void SetPlaced(bool placed) { placed_ = placed; }
    Position PlacedCorePosition() const { return placedCorePosition_; }
    void SetPlacedCorePosition(Position position) { placedCorePosition_ = position; }

private:
    FigurePtr figure_;
    bool placed_ = false;
    Position placedCorePosition_;
};

} // namespace Vantor::Quiltor
