#pragma once

#include "engine/event/Event.h"
#include "model/FigurePoolArgs.h"
#include "model/FigurePoolElement.h"

#include <vector>

namespace Vantor::Quiltor {

// The level's figures in a fixed order; a figure's index is its identity.
class IFigurePool {
public:
    virtual ~IFigurePool() = default;

    // The pool's own array, not a copy; its length never changes.
    virtual std::vector<FigurePoolElement>& FigurePoolElements() = 0;
    virtual const std::vector<FigurePoolElement>& FigurePoolElements() const = 0;

    // Raised once every figure is placed.
    virtual Engine::Event<>& Empty() = 0;
    // Names the figure that went back to the pool or, after a placement, the
    // only one left in it.
    virtual Engine::Event<FigurePoolArgs>& FigurePlacedToPool() = 0;

    // Throws std::out_of_range for an index outside the pool.
    virtual void SetPlacedStatus(int figureIndex, bool isPlaced) = 0;
    // Swaps in a rotated figure; keeps Placed and PlacedCorePosition, raises nothing.
    virtual void ReplaceFigure(FigurePtr figure, int figureIndex) = 0;
};

} // namespace Vantor::Quiltor
