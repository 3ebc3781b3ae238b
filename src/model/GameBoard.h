#pragma once

#include "model/Grid.h"
#include "model/IGameBoard.h"

namespace Vantor::Quiltor {

class GameBoard final : public IGameBoard {
public:
    // Takes the builder's grid over; from then on only the board writes to it.
    explicit GameBoard(Grid<CellPtr> cells);

    CellPtr Item(int x, int y) const override;
    int SizeX() const override { return cells_.SizeX(); }
    int SizeY() const override { return cells_.SizeY(); }

    bool CanSpawn(const FigurePtr& figure, Position position) const override;
    bool TrySpawn(const FigurePtr& figure, Position position) override;
    void DeleteFigure(const FigurePtr& figure) override;
    Position GetCorePositionByPlacedFigure(Position corePlacedPosition, const IFigure& placedFigure,
                                           int elementIndex) const override;

private:
    Grid<CellPtr> cells_;
};

} // namespace Vantor::Quiltor
