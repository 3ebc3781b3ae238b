#include "solver/BoardSolver.h"
#include "levels/LevelsListFile.h"
#include "model/ModelFixtures.h"
#include "solver/SolverFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Vantor::Quiltor {
namespace {

using Testing::Cells;
using Testing::PlayedLevel;

// A hand-made level: cells drawn row by row (row 0 first, '.' playable, '#'
// wall, ' ' none) and the pool's figures as they lie in their slots.
PlayedLevel Fixture(GameMode mode, const std::vector<std::string>& rows,
                    const std::vector<FigurePtr>& figures) {
    PlayedLevel played;
    played.Mode = mode;
    played.Board = std::make_shared<GameBoard>(Cells(rows, mode == GameMode::Triangle));
    played.Pool = std::make_shared<FigurePool>(figures);
    return played;
}

std::optional<Solution> SolveFresh(const PlayedLevel& played) {
    return BoardSolver(*played.Board, played.Pool->FigurePoolElements(), played.Mode).Solve();
}

TEST(BoardSolver, SolvesGeneratedLevelsOfEveryKindAndSize) {
    // The first hundred cover the small boards of all three kinds; the later
    // ones reach the largest boards with eight figures.
    std::vector<int> indexes;
    for (int i = 0; i < 100; ++i)
        indexes.push_back(i);
    for (int i = 600; i < 1000; i += 37)
        indexes.push_back(i);
    indexes.push_back(999);
    int kinds[3] = {0, 0, 0};
    for (const int index : indexes) {
        Level level;
        level.BuildRandom(index);
        const PlayedLevel played = OpenLevel(level);
        ++kinds[static_cast<int>(played.Mode)];
        const auto solution = SolveFresh(played);
        ASSERT_TRUE(solution) << "generated level " << index;
        EXPECT_EQ(solution->Placements.size(), played.Pool->FigurePoolElements().size());
        Testing::ExpectSolutionPlays(played, *solution);
        if (HasFailure())
            FAIL() << "generated level " << index;
    }
    for (const int count : kinds)
        EXPECT_GT(count, 10);
}

TEST(BoardSolver, SolvesEveryAuthoredLevel) {
    const std::filesystem::path assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";
    const auto levels = LoadAuthoredLevels(assets);
    ASSERT_FALSE(levels.empty());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const PlayedLevel played = OpenLevel(*levels[i]);
        const auto solution = SolveFresh(played);
        ASSERT_TRUE(solution) << levels[i]->Name;
        Testing::ExpectSolutionPlays(played, *solution);
    }
}

TEST(BoardSolver, ProvesBoardsWithoutSolution) {
    using Testing::Square;
    using Testing::Triangle;
    struct Case {
        const char* what;
        GameMode mode;
        std::vector<std::string> rows;
        std::vector<FigurePtr> figures;
    };
    const Case cases[] = {
        // Area fits exactly, shapes do not: two T pieces never tile two rows of four.
        {"two T in 2x4",
         GameMode::Square,
         {"....", "...."},
         {Square({{0, 0}, {1, 0}, {2, 0}, {1, 1}}), Square({{0, 0}, {1, 0}, {2, 0}, {1, 1}})}},
        // Room to spare, but an L finds no corner in a corridor.
        {"L in a corridor", GameMode::Square, {"......"}, {Square({{0, 0}, {1, 0}, {0, 1}})}},
        // A wall cuts the board into halves too small for the bar.
        {"bar across a wall",
         GameMode::Square,
         {"..#..", "..#.."},
         {Square({{0, 0}, {1, 0}, {2, 0}})}},
        // More figure cells than free cells.
        {"too many cells",
         GameMode::Square,
         {"...", "..."},
         {Square({{0, 0}, {1, 0}, {2, 0}}), Square({{0, 0}, {1, 0}, {2, 0}, {0, 1}})}},
        // A rhombus needs an upright and an inverse cell side by side: here
        // only upright cells, then one of each that do not touch.
        {"upright cells only", GameMode::Triangle, {". . ."}, {Triangle({{0, 0}, {1, 0}})}},
        {"apart", GameMode::Triangle, {".  ."}, {Triangle({{0, 0}, {1, 0}})}},
    };
    for (const Case& c : cases) {
        const PlayedLevel played = Fixture(c.mode, c.rows, c.figures);
        const BoardSolver solver(*played.Board, played.Pool->FigurePoolElements(), c.mode);
        EXPECT_FALSE(solver.Solve()) << c.what;
        EXPECT_EQ(solver.CountSolutions(10), 0) << c.what;
    }
}

TEST(BoardSolver, KeepsPlacedFiguresWhereTheyAre) {
    using Testing::Square;
    // A 2x3 board; a domino standing in the middle column leaves two columns
    // of two, which the other two dominoes fill only upright.
    PlayedLevel played =
        Fixture(GameMode::Square, {"...", "..."},
                {Square({{0, 0}, {1, 0}}), Square({{0, 0}, {1, 0}}), Square({{0, 0}, {0, 1}})});
    ASSERT_TRUE(played.Board->TrySpawn(played.Pool->FigurePoolElements()[2].Figure(), {1, 0}));
    played.Pool->SetPlacedStatus(2, true);

    const BoardSolver solver(*played.Board, played.Pool->FigurePoolElements(), played.Mode);
    EXPECT_EQ(solver.CountSolutions(100), 2); // which domino goes left
    const auto solution = solver.Solve();
    ASSERT_TRUE(solution);
    ASSERT_EQ(solution->Placements.size(), 2u);
    for (const FigurePlacement& placement : solution->Placements)
        EXPECT_EQ(std::abs(placement.Rotations), 1) << placement.FigureIndex;
    Testing::ExpectSolutionPlays(played, *solution);

    // In a corridor of four, a domino in the middle strands both ends;
    // lifting it frees the whole corridor again.
    PlayedLevel blocked =
        Fixture(GameMode::Square, {"...."}, {Square({{0, 0}, {1, 0}}), Square({{0, 0}, {1, 0}})});
    ASSERT_TRUE(blocked.Board->TrySpawn(blocked.Pool->FigurePoolElements()[1].Figure(), {1, 0}));
    blocked.Pool->SetPlacedStatus(1, true);
    const auto& slots = blocked.Pool->FigurePoolElements();
    EXPECT_FALSE(BoardSolver(*blocked.Board, slots, blocked.Mode).Solve());
    EXPECT_EQ(BoardSolver(*blocked.Board, slots, blocked.Mode, {1}).CountSolutions(1000), 2);
}

TEST(BoardSolver, CountsSolutionsUpToTheLimit) {
    using Testing::Square;
    struct Case {
        std::vector<std::string> rows;
        int figures;
        int all; // tilings times the ways to hand them to distinct figures
    };
    const Case cases[] = {
        {{".."}, 1, 1},
        {{"..."}, 1, 2}, // one cell stays free, on either end
        {{"..", ".."}, 2, 2 * 2},
        {{"...", "..."}, 3, 3 * 6},
        {{"....", "...."}, 4, 5 * 24},
        {{"..", "..", ".."}, 3, 3 * 6},
        {{"...", "...", "..."}, 4, 18 * 24}, // one of nine cells stays free
    };
    for (const Case& c : cases) {
        std::vector<FigurePtr> dominoes;
        for (int i = 0; i < c.figures; ++i)
            dominoes.push_back(Square({{0, 0}, {1, 0}}));
        const PlayedLevel played = Fixture(GameMode::Square, c.rows, dominoes);
        const BoardSolver solver(*played.Board, played.Pool->FigurePoolElements(), played.Mode);
        EXPECT_EQ(solver.CountSolutions(1000), c.all) << c.rows.size() << "x" << c.rows[0].size();
        EXPECT_EQ(solver.CountSolutions(c.all), c.all);
        EXPECT_EQ(solver.CountSolutions(c.all - 1), c.all - 1);
        EXPECT_EQ(solver.CountSolutions(1), 1);
    }
}

} // namespace
} // namespace Vantor::Quiltor
