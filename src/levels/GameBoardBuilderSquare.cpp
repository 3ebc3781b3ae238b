/*
 * Supplies the square-specific pieces of the shared board building: the neighbour rule and the
 * figure type.
 */
#include "levels/GameBoardBuilderSquare.h"

#include "model/Figures.h"

namespace Vantor::Quiltor {

FigureArray GameBoardBuilderSquare::BuildFigureArray(int arraySize) const {
    return EmptyFigureArray(arraySize);
}

std::vector<Position> GameBoardBuilderSquare::GetPotentialNeighbours(Position p,
                                                                     const CellGrid&) const {
    // Cells touch by edges only, diagonals are left out. The grid is not consulted, so (0, 0) also
    // yields (0, -1) and (-1, 0), off the board.
    return {{p.X, p.Y + 1}, {p.X, p.Y - 1}, {p.X + 1, p.Y}, {p.X - 1, p.Y}};
}

FigureArray GameBoardBuilderSquare::GetFiguresArray(int count) const {
    return EmptyFigureArray(count);
}

FigurePtr GameBoardBuilderSquare::GetFigure(std::vector<FigureElementPtr> elements) const {
    return std::make_shared<SquareFigure>(std::move(elements));
}

} // namespace Vantor::Quiltor
