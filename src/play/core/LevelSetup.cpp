/*
 * Turns a level description into the objects a play starts from: the board, the pool, and the cut
 * figures paired with their cells.
 */
#include "play/core/LevelSetup.h"

#include "levels/BoardBuild.h"
#include "levels/IAbstractGameFabric.h"
#include "levels/Level.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "play/core/FigureRotation.h"

namespace Vantor::Quiltor {

OpenedLevel OpenLevel(const Level& level, PoolStart start) {
    BoardBuild build = BuildLevel(level);
    OpenedLevel opened;
    opened.Mode = EffectiveGameMode(level.GameMode);
    opened.Board = std::make_shared<GameBoard>(std::move(build.Cells));
    opened.Pool = std::make_shared<FigurePool>(build.Figures);
    opened.Solution.reserve(build.Figures.size());
    // Figure numbers on the board start at 1, so pool index 0 collects the cells numbered 1.
    for (std::size_t i = 0; i < build.Figures.size(); ++i)
        opened.Solution.push_back(
            {build.Figures[i],
             CellsOfFigure(build.FigureNumbers, static_cast<std::int32_t>(i + 1))});
    if (start == PoolStart::Shuffled)
        ShufflePool(*opened.Pool, opened.Mode, PoolShuffleSeed);
    return opened;
}

} // namespace Vantor::Quiltor
