/*
 * Works out one step of advice without changing the board or the pool. It tries the smallest
 * change first: keep every placed figure and place one more, then lift a single placed figure,
 * then compare the position with a solution of the emptied board. Each stage runs only when the
 * one before found nothing, and each builds its own BoardSolver, so with n placed figures a
 * hopeless position costs n + 2 searches.
 */
#include "solver/Hint.h"

#include "model/ICell.h"
#include "model/IGameBoard.h"
#include "solver/BoardSolver.h"

#include <algorithm>
#include <tuple>

namespace Vantor::Quiltor {

namespace {

// Cells come out by x, then y, not in element order as in FigurePlacement::Cells, so the two lists
// can be compared only after Sorted.
std::vector<Position> CoveredCells(const IGameBoard& board, const FigurePtr& figure) {
    std::vector<Position> cells;
    for (int x = 0; x < board.SizeX(); ++x)
        for (int y = 0; y < board.SizeY(); ++y)
            if (const CellPtr cell = board.Item(x, y); cell && cell->PlacedFigure() == figure)
                cells.push_back({x, y});
    return cells;
}

std::vector<Position> Sorted(std::vector<Position> cells) {
    std::sort(cells.begin(), cells.end(),
              [](Position a, Position b) { return std::tie(a.X, a.Y) < std::tie(b.X, b.Y); });
    return cells;
}

Hint PlaceHint(const Solution& solution, int preferredFigure) {
    // front() needs at least one placement; FindHint has returned by then if no figure was left to
    // place. A preferredFigure of -1 matches no index and keeps the first.
    const FigurePlacement* chosen = &solution.Placements.front();
    for (const FigurePlacement& placement : solution.Placements)
        if (placement.FigureIndex == preferredFigure)
            chosen = &placement;
    Hint hint;
    hint.Kind = Hint::Kinds::Place;
    hint.FigureIndex = chosen->FigureIndex;
    hint.Rotations = chosen->Rotations;
    hint.Anchor = chosen->Anchor;
    hint.Cells = chosen->Cells;
    return hint;
}

Hint LiftHint(const IGameBoard& board, const std::vector<FigurePoolElement>& pool, int index) {
    Hint hint;
    hint.Kind = Hint::Kinds::Lift;
    hint.FigureIndex = index;
    hint.Cells = CoveredCells(board, pool[static_cast<std::size_t>(index)].Figure());
    return hint;
}

} // namespace

Hint FindHint(const IGameBoard& board, const std::vector<FigurePoolElement>& pool, GameMode mode,
              int preferredFigure) {
    std::vector<int> placed;
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i].Placed())
            placed.push_back(static_cast<int>(i));
    // Holds for an empty pool too, since 0 == 0.
    if (placed.size() == pool.size())
        return {};

    if (const auto solution = BoardSolver(board, pool, mode).Solve())
        return PlaceHint(*solution, preferredFigure);

    // Only the existence of a solution counts here; the hint shows the figure's present cells, not
    // a target.
    for (const int index : placed)
        if (BoardSolver(board, pool, mode, {index}).Solve())
            return LiftHint(board, pool, index);

    // No single figure is to blame: compare with a solution of the emptied
    // board. Some placed figure must lie elsewhere in it, or the board as it
    // stands would have had a solution.
    const auto fresh = BoardSolver(board, pool, mode, placed).Solve();
    if (!fresh)
        return {};
    for (const FigurePlacement& placement : fresh->Placements) {
        if (!pool[static_cast<std::size_t>(placement.FigureIndex)].Placed())
            continue;
        const auto now =
            CoveredCells(board, pool[static_cast<std::size_t>(placement.FigureIndex)].Figure());
        if (Sorted(now) != Sorted(placement.Cells))
            return LiftHint(board, pool, placement.FigureIndex);
    }
    return {};
}

} // namespace Vantor::Quiltor
