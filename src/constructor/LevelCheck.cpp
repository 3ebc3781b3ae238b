/*
 * Puts each figure to the solver alone, then the whole pool together, and words each refusal as a
 * line. A level is first opened into a board, pool and mode, which go through the same checks; an
 * exception on the way becomes the single line returned.
 */
#include "constructor/LevelCheck.h"

#include "levels/Level.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "play/core/LevelSetup.h"
#include "solver/BoardSolver.h"

#include <exception>

namespace Vantor::Quiltor {

std::vector<std::string> SolvabilityWarnings(const IGameBoard& board,
                                             const std::vector<FigurePoolElement>& pool,
                                             GameMode mode) {
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (!BoardSolver(board, {pool[i]}, mode).Solve())
            warnings.push_back("figure " + std::to_string(i + 1) +
                               " fits nowhere on the board, in any turn");
    // The joint search runs only when each figure fits by itself: one that fits nowhere already
    // rules out a full solution.
    if (warnings.empty() && !BoardSolver(board, pool, mode).Solve())
        warnings.push_back("the level has no solution: the figures never all fit at once");
    return warnings;
}

std::vector<std::string> SolvabilityWarnings(const Level& level) {
    try {
        const OpenedLevel opened = OpenLevel(level, PoolStart::AsCut);
        return SolvabilityWarnings(*opened.Board, opened.Pool->FigurePoolElements(), opened.Mode);
    } catch (const std::exception& error) {
        return {std::string("the level cannot be built: ") + error.what()};
    }
}

} // namespace Vantor::Quiltor
