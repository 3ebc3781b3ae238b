/*
 * Decides where figures fit on the grid and records them by swapping cells for covered or
 * uncovered copies. CanSpawn and TrySpawn both find an element's cell through
 * GetCorePositionByPlacedFigure, so the check and the write address the same cells. Figures are
 * matched by pointer, so an equal-looking copy counts as a different figure.
 */
#include "model/GameBoard.h"

#include "model/Cell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/ModelText.h"

#include <stdexcept>
#include <utility>

namespace Vantor::Quiltor {

GameBoard::GameBoard(Grid<CellPtr> cells) : cells_(std::move(cells)) {}

CellPtr GameBoard::Item(int x, int y) const {
    if (!cells_.Contains(x, y))
        return nullptr;
    return cells_(x, y);
}

Position GameBoard::GetCorePositionByPlacedFigure(Position corePlacedPosition,
                                                  const IFigure& placedFigure,
                                                  int elementIndex) const {
    const auto& elements = placedFigure.FigureElements();
    const Position anchor = elements.at(0)->LocalPosition();
    const Position local = elements.at(static_cast<std::size_t>(elementIndex))->LocalPosition();
    // With the anchor at local (1, 0), an element at (0, 1) and the figure placed on (4, 2), the
    // result is (3, 3).
    return {corePlacedPosition.X + local.X - anchor.X, corePlacedPosition.Y + local.Y - anchor.Y};
}

bool GameBoard::CanSpawn(const FigurePtr& figure, Position position) const {
    const auto& elements = figure->FigureElements();
    if (elements.empty())
        throw std::invalid_argument("Invalid figure: " + DescribeFigure(*figure) +
                                    ", can not be empty");
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Position at = GetCorePositionByPlacedFigure(position, *figure, static_cast<int>(i));
        const CellPtr cell = Item(at.X, at.Y);
        // A null cell covers both a position outside the board and a gap in the grid.
        if (!cell || !cell->IsActive() || cell->IsWall())
            return false;
        // Its own cells count as free, so a board figure may be dropped over itself.
        const FigurePtr placed = cell->PlacedFigure();
        if (placed && placed != figure)
            return false;
        // On a triangle grid this rejects any position an odd number of columns away from a
        // matching one.
        if (cell->IsInverse() != elements[i]->IsInverse())
            return false;
    }
    return true;
}

bool GameBoard::TrySpawn(const FigurePtr& figure, Position position) {
    // Checking before any write leaves the board unchanged on failure, and guarantees that the
    // cells dereferenced below exist.
    if (!CanSpawn(figure, position))
        return false;
    // Must precede the loop: run afterwards, it would also uncover the cells just written.
    DeleteFigure(figure);
    const auto count = figure->FigureElements().size();
    for (std::size_t i = 0; i < count; ++i) {
        const Position at = GetCorePositionByPlacedFigure(position, *figure, static_cast<int>(i));
        cells_(at.X, at.Y) = std::make_shared<const Cell>(*cells_(at.X, at.Y), figure);
    }
    return true;
}

void GameBoard::DeleteFigure(const FigurePtr& figure) {
    // Null would match every uncovered cell.
    if (!figure)
        return;
    for (int x = 0; x < SizeX(); ++x) {
        for (int y = 0; y < SizeY(); ++y) {
            CellPtr& cell = cells_(x, y);
            if (cell && cell->PlacedFigure() == figure)
                cell = std::make_shared<const Cell>(*cell, nullptr);
        }
    }
}

} // namespace Vantor::Quiltor
