/*
 * Supplies the hexagon-specific pieces of the shared board building: six neighbour offsets and the
 * figure type.
 */
#include "levels/GameBoardBuilderHexagon.h"

#include "model/Figures.h"

namespace Vantor::Quiltor {

FigureArray GameBoardBuilderHexagon::BuildFigureArray(int arraySize) const {
    return EmptyFigureArray(arraySize);
}

// The six neighbours in axial coordinates.
std::vector<Position> GameBoardBuilderHexagon::GetPotentialNeighbours(Position p,
                                                                      const CellGrid&) const {
    // The cells are not consulted, so positions off the board are returned too. From (0, 0) the
    // last two are (1, -1) and (-1, 1): in both, X + Y stays the same.
    return {{p.X + 1, p.Y}, {p.X - 1, p.Y},     {p.X, p.Y + 1},
            {p.X, p.Y - 1}, {p.X + 1, p.Y - 1}, {p.X - 1, p.Y + 1}};
}

FigureArray GameBoardBuilderHexagon::GetFiguresArray(int count) const {
    return EmptyFigureArray(count);
}

FigurePtr GameBoardBuilderHexagon::GetFigure(std::vector<FigureElementPtr> elements) const {
    return std::make_shared<HexagonFigure>(std::move(elements));
}

} // namespace Vantor::Quiltor
