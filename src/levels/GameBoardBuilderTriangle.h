#pragma once

#include "levels/AbstractGameBoardBuilder.h"

namespace Vantor::Quiltor {

// Triangles at odd X are inverse (point down); a triangle touches the two
// along its row and the one across its horizontal edge.
class GameBoardBuilderTriangle final : public AbstractGameBoardBuilder {
public:
    using AbstractGameBoardBuilder::AbstractGameBoardBuilder;

    CellPtr BuildCell(Position position, bool isActive, bool isWall) const override;
    FigureArray BuildFigureArray(int arraySize) const override;
    std::vector<Position> GetPotentialNeighbours(Position position,
                                                 const CellGrid& cells) const override;
    void FillFigures(const CellGrid& cells, Grid<std::int32_t>& filledIndexes) const override;
    FigureArray MakeFiguresByFilledIndexes(const CellGrid& cells,
                                           const Grid<std::int32_t>& filledIndexes,
                                           int countOfFigures,
                                           const std::vector<Engine::Color>& colors) const override;
    FigureArray GetFiguresArray(int count) const override;
    FigurePtr GetFigure(std::vector<FigureElementPtr> elements) const override;
};

} // namespace Vantor::Quiltor
