// The levels shipped in assets/: every one loads, builds through the factory of
// its grid kind and comes out as whole figures that cover the board.

#include "levels/AbstractGameBoardBuilder.h"
#include "levels/BoardBuild.h"
#include "levels/ColorDifference.h"
#include "levels/IAbstractGameFabric.h"
#include "levels/LevelsListFile.h"
#include "model/ICell.h"
#include "model/IFigure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Vantor::Quiltor {
namespace {

const std::filesystem::path Assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";

// `level` is a bare pointer into an object that levels_ keeps alive, so it is good only while
// levels_ holds that level. The builder is kept because the coverage test asks it for neighbours.
struct Built {
    const Level* level;
    BoardBuild build;
    std::unique_ptr<IGameBoardBuilder> builder;
};

class AuthoredLevels : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the levels are loaded and built a single
    // time; the tests share the results and only read them.
    static void SetUpTestSuite() {
        levels_ = LoadAuthoredLevels(Assets);
        // The suite can be set up again in one process, as with --gtest_repeat. Entries left from
        // the last round would then point at levels that the line above has let go.
        built_.clear();
        for (const auto& level : levels_) {
            auto builder =
                CreateGameFabric(level->GameMode)->BuildGameBoard(level->SizeX, level->SizeY);
            BoardBuild build = builder->BuildByLevel(*level);
            built_.push_back({level.get(), std::move(build), std::move(builder)});
        }
    }

    static std::vector<std::shared_ptr<const Level>> levels_;
    static std::vector<Built> built_;
};

std::vector<std::shared_ptr<const Level>> AuthoredLevels::levels_;
std::vector<Built> AuthoredLevels::built_;

TEST_F(AuthoredLevels, TheListAndEveryFileAreSound) {
    EXPECT_EQ(CheckAuthoredLevels(Assets), std::vector<std::string>{});
    EXPECT_GE(levels_.size(), 24u);
    // No two figures of a level are too alike in colour.
    for (const auto& level : levels_)
        EXPECT_EQ(FigureColorWarnings(*level, level->Name), std::vector<std::string>{});
}

TEST_F(AuthoredLevels, EveryFigureIsOneWholePieceAndTheFiguresCoverTheBoard) {
    for (const Built& entry : built_) {
        const Level& level = *entry.level;
        SCOPED_TRACE(level.Name);
        const BoardBuild& build = entry.build;
        ASSERT_EQ(static_cast<int>(build.Figures.size()), level.FigureCount);
        // Casting to a reference throws std::bad_cast if the builder is of another type, which
        // fails the test there.
        const auto& neighbours = dynamic_cast<const AbstractGameBoardBuilder&>(*entry.builder);

        // Figure numbers start at 1, with 0 for a cell of no figure, while build.Figures counts
        // from 0; hence the k - 1 below.
        for (int k = 1; k <= level.FigureCount; ++k) {
            const std::vector<Position> cells = CellsOfFigure(build.FigureNumbers, k);
            ASSERT_FALSE(cells.empty()) << "figure " << k << " has no cell";
            EXPECT_EQ(build.Figures[static_cast<std::size_t>(k - 1)]->FigureElements().size(),
                      cells.size())
                << "figure " << k;
            // Walk the figure's cells across shared edges from its anchor.
            std::set<std::pair<int, int>> seen{{cells[0].X, cells[0].Y}};
            std::vector<Position> todo{cells[0]};
            while (!todo.empty()) {
                const Position at = todo.back();
                todo.pop_back();
                // Contains comes first to guard the lookup after it. The insert comes last, so
                // only cells of figure k enter `seen`, and its result keeps a cell from being
                // queued twice.
                for (Position next : neighbours.GetPotentialNeighbours(at, build.Cells)) {
                    if (build.FigureNumbers.Contains(next.X, next.Y) &&
                        build.FigureNumbers(next.X, next.Y) == k &&
                        seen.insert({next.X, next.Y}).second)
                        todo.push_back(next);
                }
            }
            // A smaller count means that some cells cannot be reached from the anchor: a figure of
            // four cells split two and two would give 2 against 4.
            EXPECT_EQ(seen.size(), cells.size()) << "figure " << k << " is in pieces";
        }

        for (int x = 0; x < level.SizeX; ++x)
            for (int y = 0; y < level.SizeY; ++y) {
                const ICell& cell = *build.Cells(x, y);
                // Walls and inactive cells may stay without a figure.
                if (cell.IsActive() && !cell.IsWall()) {
                    EXPECT_NE(build.FigureNumbers(x, y), 0)
                        << "playable cell (" << x << ", " << y << ") belongs to no figure";
                }
            }
    }
}

TEST_F(AuthoredLevels, TheSetRisesGentlyThroughAllThreeGridKinds) {
    // front() below is undefined on an empty vector, so the test stops here if nothing loaded.
    ASSERT_FALSE(levels_.empty());
    std::set<GameMode> kinds;
    int largest = 0;
    bool someLeftOpen = false;
    for (const auto& level : levels_) {
        kinds.insert(level->GameMode);
        largest = std::max(largest, level->FigureCount);
        EXPECT_LE(level->FigureCount, 8) << level->Name;
        // One active cell with figure index 0 in any level is enough to set the flag, and |= keeps
        // it set.
        for (const LevelCell& cell : level->LevelCells)
            someLeftOpen |= cell.Mode == ConstructorMode::active && cell.FigureIndex == 0;
    }
    // A set keeps one entry per kind, so a size of 3 means three different modes occur.
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(levels_.front()->FigureCount, 3);
    EXPECT_GE(largest, 7);
    EXPECT_TRUE(someLeftOpen) << "no level leaves cells to the seeded completion";
}

} // namespace
} // namespace Vantor::Quiltor
