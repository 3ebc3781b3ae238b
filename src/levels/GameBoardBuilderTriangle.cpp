/*
 * Supplies the triangle-specific pieces of the shared board building. A cell's orientation follows
 * from the parity of its column when it is built, and orientation decides which third neighbour
 * lies across its horizontal edge. Growth then reads the orientation from the cell itself, while
 * the plain neighbour query derives it from the column again.
 */
#include "levels/GameBoardBuilderTriangle.h"

#include "model/Cell.h"
#include "model/FigureElements.h"
#include "model/Figures.h"

namespace Vantor::Quiltor {

namespace {

// Remainder with the sign of the dividend: a negative odd X counts as upright.
bool OddColumn(int x) {
    return x % 2 == 1;
}

} // namespace

CellPtr GameBoardBuilderTriangle::BuildCell(Position position, bool isActive, bool isWall) const {
    // Orientation is fixed here from the column and stored in the cell; FillFigures relies on that
    // stored value.
    return std::make_shared<Cell>(isActive, isWall, OddColumn(position.X));
}

FigureArray GameBoardBuilderTriangle::BuildFigureArray(int arraySize) const {
    return EmptyFigureArray(arraySize);
}

std::vector<Position> GameBoardBuilderTriangle::GetPotentialNeighbours(Position p,
                                                                       const CellGrid&) const {
    // An inverse triangle's horizontal edge is on top, an upright one's below.
    const Position across =
        OddColumn(p.X) ? Position(p.X - 1, p.Y + 1) : Position(p.X + 1, p.Y - 1);
    // From column 0 up the relation is mutual: (1, 0) is inverse and leads across to (0, 1), which
    // is upright and leads back to (1, 0).
    return {{p.X + 1, p.Y}, {p.X - 1, p.Y}, across};
}

void GameBoardBuilderTriangle::FillFigures(const CellGrid& cells,
                                           Grid<std::int32_t>& filledIndexes) const {
    // Across the horizontal edge by the cell's own orientation, not its column.
    Grow(cells, filledIndexes, [](Position p, const ICell& cell, std::vector<Position>& out) {
        const Position across =
            cell.IsInverse() ? Position(p.X - 1, p.Y + 1) : Position(p.X + 1, p.Y - 1);
        // Assigning replaces whatever the list held, so nothing from an earlier cell remains in
        // it.
        out = {{p.X + 1, p.Y}, {p.X - 1, p.Y}, across};
    });
}

FigureArray GameBoardBuilderTriangle::MakeFiguresByFilledIndexes(
    const CellGrid&, const Grid<std::int32_t>& filledIndexes, int countOfFigures,
    const std::vector<Engine::Color>& colors) const {
    // The shared code cuts the figures out of the index grid; the callback only decides the
    // element type. Its written return type turns the triangle pointer into the common element
    // pointer.
    return MakeFiguresWith(filledIndexes, countOfFigures, colors, true,
                           [](Position local, FigureSpritePtr sprite) -> FigureElementPtr {
                               return std::make_shared<FigureElementTriangle>(local,
                                                                              std::move(sprite));
                           });
}

FigureArray GameBoardBuilderTriangle::GetFiguresArray(int count) const {
    return EmptyFigureArray(count);
}

FigurePtr GameBoardBuilderTriangle::GetFigure(std::vector<FigureElementPtr> elements) const {
    return std::make_shared<TriangleFigure>(std::move(elements));
}

} // namespace Vantor::Quiltor
