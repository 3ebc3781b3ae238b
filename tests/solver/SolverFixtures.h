#pragma once

#include "levels/BoardBuild.h"
#include "levels/Level.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "play/core/FigureRotation.h"
#include "play/core/LevelSetup.h"
#include "solver/BoardSolver.h"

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

using PlayedLevel = OpenedLevel;

// Plays a solution as a player would: press the rotation control the given
// number of times, then drop the figure at the anchor. Every figure must land.
inline void ExpectSolutionPlays(const PlayedLevel& played, const Solution& solution) {
    for (const FigurePlacement& placement : solution.Placements) {
        const int index = placement.FigureIndex;
        auto& slot = played.Pool->FigurePoolElements().at(static_cast<std::size_t>(index));
        ASSERT_FALSE(slot.Placed()) << "figure " << index;
        const int direction = placement.Rotations >= 0 ? 1 : -1;
        for (int i = 0; i < std::abs(placement.Rotations); ++i)
            played.Pool->ReplaceFigure(RotateFigure(*slot.Figure(), played.Mode, direction), index);
        const FigurePtr figure = slot.Figure();
        EXPECT_EQ(Shape(*figure, played.Mode), Shape(*placement.Figure, played.Mode));
        ASSERT_TRUE(played.Board->TrySpawn(figure, placement.Anchor))
            << "figure " << index << " at " << placement.Anchor;
        for (std::size_t e = 0; e < placement.Cells.size(); ++e)
            EXPECT_EQ(played.Board->GetCorePositionByPlacedFigure(placement.Anchor, *figure,
                                                                  static_cast<int>(e)),
                      placement.Cells[e]);
        played.Pool->SetPlacedStatus(index, true);
    }
    for (const auto& slot : played.Pool->FigurePoolElements())
        EXPECT_TRUE(slot.Placed());
}

} // namespace Vantor::Quiltor::Testing
