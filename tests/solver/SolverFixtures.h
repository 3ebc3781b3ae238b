#pragma once

#include "levels/BoardBuild.h"
#include "levels/GameFabrics.h"
#include "levels/Level.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "solver/BoardSolver.h"
#include "solver/FigureRotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace Vantor::Quiltor::Testing {

// A figure's shape up to translation: positions moved so the smallest X
// (kept even on triangles, for orientation) and the smallest Y are 0, sorted.
inline std::vector<Position> Shape(const IFigure& figure, GameMode mode) {
    std::vector<Position> positions;
    int minX = figure.FigureElements().at(0)->LocalPosition().X;
    int minY = figure.FigureElements().at(0)->LocalPosition().Y;
    for (const auto& element : figure.FigureElements()) {
        minX = std::min(minX, element->LocalPosition().X);
        minY = std::min(minY, element->LocalPosition().Y);
    }
    if (mode == GameMode::Triangle)
        minX = minX >= 0 ? minX / 2 * 2 : (minX - 1) / 2 * 2;
    for (const auto& element : figure.FigureElements())
        positions.push_back({element->LocalPosition().X - minX, element->LocalPosition().Y - minY});
    std::sort(positions.begin(), positions.end(),
              [](Position a, Position b) { return std::tie(a.X, a.Y) < std::tie(b.X, b.Y); });
    return positions;
}

// A level as the play scene opens it: board, pool and the opening shuffle.
struct PlayedLevel {
    GameMode mode = GameMode::Square;
    std::shared_ptr<GameBoard> board;
    std::shared_ptr<FigurePool> pool;
};

inline PlayedLevel OpenLevel(const Level& level) {
    const GameMode mode = EffectiveGameMode(level.GameMode);
    std::unique_ptr<IAbstractGameFabric> fabric;
    if (mode == GameMode::Triangle)
        fabric = std::make_unique<TriangleGameFabric>();
    else if (mode == GameMode::Hexagon)
        fabric = std::make_unique<HexagonGameFabric>();
    else
        fabric = std::make_unique<SquareGameFabric>();
    const auto builder = fabric->BuildGameBoard(level.SizeX, level.SizeY);
    BoardBuild build =
        level.isGenerated ? builder->BuildRandom(level) : builder->BuildByLevel(level);
    PlayedLevel played;
    played.mode = mode;
    played.board = std::make_shared<GameBoard>(std::move(build.Cells));
    played.pool = std::make_shared<FigurePool>(build.Figures);
    ShufflePool(*played.pool, mode, 124);
    return played;
}

// Plays a solution as a player would: press the rotation control the given
// number of times, then drop the figure at the anchor. Every figure must land.
inline void ExpectSolutionPlays(const PlayedLevel& played, const Solution& solution) {
    for (const FigurePlacement& placement : solution.Placements) {
        const int index = placement.FigureIndex;
        auto& slot = played.pool->FigurePoolElements().at(static_cast<std::size_t>(index));
        ASSERT_FALSE(slot.Placed()) << "figure " << index;
        const int direction = placement.Rotations >= 0 ? 1 : -1;
        for (int i = 0; i < std::abs(placement.Rotations); ++i)
            played.pool->ReplaceFigure(RotateFigure(*slot.Figure(), played.mode, direction), index);
        const FigurePtr figure = slot.Figure();
        EXPECT_EQ(Shape(*figure, played.mode), Shape(*placement.Figure, played.mode));
        ASSERT_TRUE(played.board->TrySpawn(figure, placement.Anchor))
            << "figure " << index << " at " << placement.Anchor;
        for (std::size_t e = 0; e < placement.Cells.size(); ++e)
            EXPECT_EQ(played.board->GetCorePositionByPlacedFigure(placement.Anchor, *figure,
                                                                  static_cast<int>(e)),
                      placement.Cells[e]);
        played.pool->SetPlacedStatus(index, true);
    }
    for (const auto& slot : played.pool->FigurePoolElements())
        EXPECT_TRUE(slot.Placed());
}

} // namespace Vantor::Quiltor::Testing
