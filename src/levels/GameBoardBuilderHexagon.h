/*
 * Declares the hexagon variant of the board builder, which overrides the neighbour rule and the
 * figure type and takes the rest of the building from its abstract base.
 */
#pragma once

#include "levels/AbstractGameBoardBuilder.h"

namespace Vantor::Quiltor {

class GameBoardBuilderHexagon final : public AbstractGameBoardBuilder {
public:
    using AbstractGameBoardBuilder::AbstractGameBoardBuilder;

    FigureArray BuildFigureArray(int arraySize) const override;
    std::vector<Position> GetPotentialNeighbours(Position position,
                                                 const CellGrid& cells) const override;
    FigureArray GetFiguresArray(int count) const override;
    FigurePtr GetFigure(std::vector<FigureElementPtr> elements) const override;
};

} // namespace Vantor::Quiltor
