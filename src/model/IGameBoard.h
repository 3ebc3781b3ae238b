#pragma once

#include "model/ModelFwd.h"
#include "model/Position.h"

namespace Vantor::Quiltor {

// The board in core coordinates: which cells exist and which figure covers them.
class IGameBoard {
public:
    virtual ~IGameBoard() = default;

    // The cell at (x, y), or null outside the board. Never fails.
    virtual CellPtr Item(int x, int y) const = 0;
    virtual int SizeX() const = 0;
    virtual int SizeY() const = 0;

    // Whether `figure` fits with its first element on `position`. Throws
    // std::invalid_argument for a figure without elements.
    virtual bool CanSpawn(const FigurePtr& figure, Position position) const = 0;
    // Places `figure` (moving it if it is on the board already) when it fits.
    virtual bool TrySpawn(const FigurePtr& figure, Position position) = 0;
    // Uncovers every cell `figure` covers; nothing when it covers none.
    virtual void DeleteFigure(const FigurePtr& figure) = 0;
    // Where element `elementIndex` lies when the first element is at
    // `corePlacedPosition`. A pure translation: no cells, no bounds.
    virtual Position GetCorePositionByPlacedFigure(Position corePlacedPosition,
                                                   const IFigure& placedFigure,
                                                   int elementIndex) const = 0;
};

} // namespace Vantor::Quiltor
