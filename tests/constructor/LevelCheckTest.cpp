#include "constructor/LevelCheck.h"

#include "levels/GameFabrics.h"
#include "levels/Level.h"
#include "levels/LevelFile.h"
#include "model/Cell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Vantor::Quiltor;

namespace {

// A square board of `rows` ('.' playable, '#' wall) and a pool of figures,
// each given by its cells.
struct Board {
    std::shared_ptr<GameBoard> board;
    std::shared_ptr<FigurePool> pool;
};

Board Make(const std::vector<std::string>& rows,
           const std::vector<std::vector<Position>>& figures) {
    const int sizeX = static_cast<int>(rows.front().size());
    const int sizeY = static_cast<int>(rows.size());
    const auto builder = CreateGameFabric(GameMode::Square)->BuildGameBoard(sizeX, sizeY);
    Level level;
    std::vector<LevelCell> cells;
    for (int y = 0; y < sizeY; ++y)
        for (int x = 0; x < sizeX; ++x)
            cells.push_back(
                {x, y,
                 rows[sizeY - 1 - y][x] == '#' ? ConstructorMode::wall : ConstructorMode::active,
                 1});
    level.Build("check", cells, GameMode::Square, 0, {}, {}, {Engine::Color::White()});
    BoardBuild build = builder->BuildByLevel(level);
    // The pool holds the given figures, made of the first built figure's elements.
    const FigurePtr model = build.Figures.front();
    std::vector<FigurePtr> pool;
    for (const auto& positions : figures) {
        std::vector<FigureElementPtr> elements;
        for (const Position p : positions)
            elements.push_back(model->FigureElements().front()->CloneWithNewPosition(p));
        pool.push_back(model->GetNewFigure(std::move(elements)));
    }
    return {std::make_shared<GameBoard>(std::move(build.Cells)),
            std::make_shared<FigurePool>(pool)};
}

} // namespace

TEST(LevelCheck, NamesAFigureThatFitsNowhereAndALevelWithNoSolution) {
    const std::vector<Position> bar3{{0, 0}, {1, 0}, {2, 0}};
    const std::vector<Position> corner{{0, 0}, {1, 0}, {0, 1}};
    const std::vector<Position> domino{{0, 0}, {1, 0}};
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::vector<Position>> figures;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {{"..", ".."}, {domino, domino}, {}},
        // A bar of three on a 2 x 2 board, in either turn.
        {{"..", ".."}, {domino, bar3}, {"figure 2 fits nowhere on the board, in any turn"}},
        // Each corner fits alone; two never share four cells.
        {{"..", ".."},
         {corner, corner},
         {"the level has no solution: the figures never all fit at once"}},
        // The wall splits the row.
        {{".#.."},
         {domino, domino},
         {"the level has no solution: the figures never all fit at once"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.front());
        const Board s = Make(c.rows, c.figures);
        EXPECT_EQ(SolvabilityWarnings(*s.board, s.pool->FigurePoolElements(), GameMode::Square),
                  c.warnings);
    }
}

// The authored levels, opened as the play scene opens them, all solve.
TEST(LevelCheck, AuthoredLevelsGiveNoWarning) {
    const std::filesystem::path levels =
        std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets" / "Levels";
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(SolvabilityWarnings(ReadLevelFile(entry.path())), std::vector<std::string>{});
    }
}
