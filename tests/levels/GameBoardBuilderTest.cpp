/*
 * Tests how the builders for square, hexagon and triangle grids turn a level into cells, figure
 * numbers and figures. Many tests draw a small level, get the builder for its grid kind from the
 * factory and compare the result with a drawing; others call single steps, such as seeding or
 * growth, on grids set up by hand. Building draws from the global random generator, so tests that
 * watch the draws run a second generator from the same seed and compare the next value of both.
 */
#include "BuilderFixture.h"

#include "engine/random/Random.h"
#include "levels/GameBoardBuilderHexagon.h"
#include "levels/GameBoardBuilderSquare.h"
#include "levels/GameBoardBuilderTriangle.h"
#include "levels/GameFabrics.h"
#include "model/Cell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Vantor::Quiltor;
using namespace Vantor::Quiltor::Testing;
using ::testing::HasSubstr;

namespace {

// Goes through the factory, so the level's grid kind picks the builder class. The size is read
// from the level at this moment: a test that changes SizeY after drawing gets a builder for the
// changed size.
std::unique_ptr<IGameBoardBuilder> BuilderFor(const Level& level) {
    return CreateGameFabric(level.GameMode)->BuildGameBoard(level.SizeX, level.SizeY);
}

} // namespace

TEST(GameBoardBuilder, FullyAuthoredBoardKeepsItsFiguresAndDrawsNothing) {
    const Level level = DrawnLevel(GameMode::Square,
                                   {"1 1 2", //
                                    "# 3 2", //
                                    ". 3 3"},
                                   3, 41);
    const BoardBuild build = BuilderFor(level)->BuildByLevel(level);

    EXPECT_EQ(FormatBoardRows(build), (std::vector<std::string>{"1 1 2", "# 3 2", ". 3 3"}));
    ASSERT_EQ(build.Figures.size(), 3u);
    // Element positions are relative to the figure's anchor. Figure 1 covers (0, 2) and (1, 2) on
    // the board and comes back as (0, 0) and (1, 0).
    EXPECT_EQ(Sorted(ElementPositions(*build.Figures[0])), (std::vector<Position>{{0, 0}, {1, 0}}));
    EXPECT_EQ(Sorted(ElementPositions(*build.Figures[1])), (std::vector<Position>{{0, 0}, {0, 1}}));
    // Anchor first: the cell with the smallest X, then the smallest Y.
    EXPECT_EQ(ElementPositions(*build.Figures[2]), (std::vector<Position>{{0, 0}, {0, 1}, {1, 0}}));
    // These are board positions, not relative ones: figure 3 has its anchor at (1, 0), so each X
    // here is one larger than in the element list above.
    EXPECT_EQ(CellsOfFigure(build.FigureNumbers, 3),
              (std::vector<Position>{{1, 0}, {1, 1}, {2, 0}}));

    // The global generator was seeded with the level's seed and not drawn from.
    Engine::Xorshift128 fresh(41);
    EXPECT_EQ(Engine::Random::Range(0, 1000000), fresh.Range(0, 1000000));
}

TEST(GameBoardBuilder, UnassignedCellsAreGrownFromSeededSeeds) {
    // Column 4 splits the board into two regions: the left block has 4 x 3 cells less the wall,
    // which makes 11, and the right column has 3.
    const Level level = DrawnLevel(GameMode::Square,
                                   {"0 0 0 0 . 0", //
                                    "0 # 0 0 . 0", //
                                    "0 0 0 0 . 0"},
                                   3, 9);
    const auto builder = BuilderFor(level);
    const BoardBuild first = builder->BuildByLevel(level);
    const BoardBuild second = builder->BuildByLevel(level);
    // Each build starts the generator again from the level's seed, so using the same builder twice
    // must not change the result.
    EXPECT_EQ(first.FigureNumbers, second.FigureNumbers);

    // Every figure has a seed, and growth covers every playable cell of each
    // region a seed lies in: the left block and the right column.
    for (int k = 1; k <= 3; ++k) {
        ASSERT_FALSE(CellsOfFigure(first.FigureNumbers, k).empty()) << k;
        EXPECT_EQ(first.Figures[static_cast<std::size_t>(k - 1)]->FigureElements().size(),
                  CellsOfFigure(first.FigureNumbers, k).size());
    }
    // Covered cells in columns fromX to toX.
    const auto covered = [&](int fromX, int toX) {
        int count = 0;
        for (int x = fromX; x <= toX; ++x)
            for (int y = 0; y < 3; ++y)
                count += first.FigureNumbers(x, y) != 0 ? 1 : 0;
        return count;
    };
    const int left = covered(0, 3);
    const int right = covered(5, 5);
    // A region is covered whole or not at all, as growth goes on while a numbered cell still has a
    // free neighbour. The three seeds fit into either region, so the other one may stay at 0.
    EXPECT_TRUE(left == 0 || left == 11) << left;
    EXPECT_TRUE(right == 0 || right == 3) << right;
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(first.FigureNumbers(4, y), 0) << "outside the board";
    EXPECT_EQ(first.FigureNumbers(1, 1), 0) << "a wall";

    Level other = level;
    other.Seed = 10;
    bool differs = false;
    // A single other seed could give the same board by chance, so up to ten are tried and one
    // different result is enough.
    for (int seed = 10; seed < 20 && !differs; ++seed) {
        other.Seed = seed;
        differs = builder->BuildByLevel(other).FigureNumbers != first.FigureNumbers;
    }
    EXPECT_TRUE(differs);
}

TEST(GameBoardBuilder, CellsNoSeedCanReachStayUncovered) {
    // One figure, three pockets: the seed lands in one, the others stay free.
    const Level level = DrawnLevel(GameMode::Square, {"0 # 0 # 0"}, 1);
    const BoardBuild build = BuilderFor(level)->BuildByLevel(level);
    const std::string row = FormatBoardRows(build).at(0);
    EXPECT_TRUE(row == "1 # 0 # 0" || row == "0 # 1 # 0" || row == "0 # 0 # 1") << row;
    // Walls stop the growth on both sides, so the figure stays as large as its seed.
    EXPECT_EQ(build.Figures.at(0)->FigureElements().size(), 1u);
}

TEST(GameBoardBuilder, WallsAndNormalCellsNeverTakeAFigureNumber) {
    Level level = DrawnLevel(GameMode::Square, {"1 1 1"}, 1);
    // Both changed cells keep figure number 1, so only the mode can keep them out: the figure ends
    // with one element instead of three.
    level.LevelCells[1].Mode = ConstructorMode::wall;
    level.LevelCells[2].Mode = ConstructorMode::normal;
    const BoardBuild build = BuilderFor(level)->BuildByLevel(level);
    EXPECT_EQ(FormatBoardRows(build), (std::vector<std::string>{"1 # ."}));
    EXPECT_EQ(build.Figures[0]->FigureElements().size(), 1u);
}

TEST(GameBoardBuilder, TheLaterOfTwoEntriesDecidesCellAndNumber) {
    Level level = DrawnLevel(GameMode::Square, {"1 2"}, 2);
    // Read in order, (0, 0) goes from active 1 to wall to active 2, and (1, 0) from active 2 to
    // active 1. An earlier wall is overruled as well, since the last entry sets mode and number
    // together.
    level.LevelCells.push_back({0, 0, ConstructorMode::wall, 1});
    level.LevelCells.push_back({1, 0, ConstructorMode::active, 1});
    level.LevelCells.push_back({0, 0, ConstructorMode::active, 2});
    level.FigureCount = 2;
    // (0, 0) ends as figure 2, (1, 0) as figure 1; both numbers are authored,
    // so both seeds have nowhere to go.
    const BoardBuild build = BuilderFor(level)->BuildByLevel(level);
    EXPECT_EQ(FormatBoardRows(build), (std::vector<std::string>{"2 1"}));
}

TEST(GameBoardBuilder, ColoursRepeatAndAnEmptyListIsRefused) {
    const Level level = DrawnLevel(GameMode::Hexagon, {"1 2 3"}, 3);
    const BoardBuild build = BuilderFor(level)->BuildByLevel(level);
    // Figure n takes the colour at index (n - 1) modulo the list length. With red and green,
    // figure 3 gets index 2 % 2 = 0, which is red again.
    EXPECT_EQ(FigureColor(*build.Figures[0]), Engine::Color(1, 0, 0));
    EXPECT_EQ(FigureColor(*build.Figures[1]), Engine::Color(0, 1, 0));
    EXPECT_EQ(FigureColor(*build.Figures[2]), Engine::Color(1, 0, 0));
    // Figures 1 and 3 have the same colour but must not share one sprite object, or a change to
    // one would show on the other.
    EXPECT_NE(build.Figures[0]->FigureElements()[0]->Sprite(),
              build.Figures[2]->FigureElements()[0]->Sprite());

    Level colourless = level;
    colourless.FigureColors.clear();
    try {
        BuilderFor(colourless)->BuildByLevel(colourless);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "FigureColors is empty");
    }
    // Without figures there is nothing to colour.
    colourless.FigureCount = 0;
    EXPECT_TRUE(BuilderFor(colourless)->BuildByLevel(colourless).Figures.empty());
}

TEST(GameBoardBuilder, BadFigureCountsFail) {
    // More figures than cells: the count is cut to the cells, and a figure the
    // author gave no cell when no seed was left has no elements.
    const Level crowded = DrawnLevel(GameMode::Square, {"1 1"}, 5);
    // The two cells cut the count from 5 to 2. Both belong to figure 1, so figure 2 finds no free
    // cell for a seed, and making it without elements throws.
    EXPECT_THAT(
        [&] { BuilderFor(crowded)->BuildByLevel(crowded); },
        ::testing::ThrowsMessage<std::invalid_argument>(HasSubstr("must contain elements")));

    const Level negative = DrawnLevel(GameMode::Square, {"0 0"}, -1);
    // A negative count is an error, unlike a count of 0, which gives a board without figures.
    EXPECT_THROW(BuilderFor(negative)->BuildByLevel(negative), std::invalid_argument);
}

TEST(GameBoardBuilder, CellListsThatDoNotCoverTheRectangleAreRefused) {
    Level outside = DrawnLevel(GameMode::Square, {"1 1"}, 1);
    // The board is 2 wide, so X runs from 0 to 1 and this entry lies one step past the edge.
    outside.LevelCells.push_back({2, 0, ConstructorMode::active, 0});
    EXPECT_THAT([&] { BuilderFor(outside)->BuildByLevel(outside); },
                ::testing::ThrowsMessage<std::invalid_argument>(
                    HasSubstr("(2, 0) lies outside the 2 x 1 board")));

    Level missing = DrawnLevel(GameMode::Square, {"1 1"}, 1);
    // The height grows without new entries: Y 0 is still covered in full, and (0, 1) is the first
    // position without one.
    missing.SizeY = 2;
    EXPECT_THAT([&] { BuilderFor(missing)->BuildByLevel(missing); },
                ::testing::ThrowsMessage<std::invalid_argument>(HasSubstr("no entry for (0, 1)")));
}

TEST(GameBoardBuilder, OnlyTriangleBoardsHaveInverseCells) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        // The wall is drawn at (3, 1), in an odd column, so a triangle board must make walls
        // inverse by the same rule as playable cells.
        const Level level = DrawnLevel(mode, {"1 1 1 #", "1 1 1 1"}, 1);
        const BoardBuild build = BuilderFor(level)->BuildByLevel(level);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y)
                EXPECT_EQ(build.Cells(x, y)->IsInverse(), mode == GameMode::Triangle && x % 2 == 1)
                    << static_cast<int>(mode) << " at " << Position(x, y);
    }
}

TEST(GameBoardBuilder, BlankBoardsArePlainOnEveryGrid) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        // The 9 x 9 given to the factory must not matter here, because BuildBlank takes a size of
        // its own.
        const CellGrid cells = CreateGameFabric(mode)->BuildGameBoard(9, 9)->BuildBlank(3, 2);
        ASSERT_EQ(cells.SizeX(), 3);
        ASSERT_EQ(cells.SizeY(), 2);
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 2; ++y) {
                EXPECT_TRUE(cells(x, y)->IsActive());
                EXPECT_FALSE(cells(x, y)->IsWall());
                // This holds for triangles too: on a blank board the odd columns are not inverse,
                // while on a board built from a level they are.
                EXPECT_FALSE(cells(x, y)->IsInverse());
                EXPECT_EQ(cells(x, y)->PlacedFigure(), nullptr);
            }
        }
    }
}

TEST(GameBoardBuilder, SetupRandomPointsSeedsEveryNumberWhileCandidatesLast) {
    GameBoardBuilderSquare builder(3, 1);
    std::vector<PositionWithFigureIndex> positions{{{0, 0}, 2}, {{1, 0}, 0}, {{2, 0}, 0}};
    Grid<std::int32_t> filled(3, 1, 0);
    // List and grid describe the same board and have to agree before the call, so figure 2 is
    // entered in both.
    filled(0, 0) = 2;
    Engine::Random::InitState(3);
    builder.SetupRandomPoints(positions, 3, filled);
    // Figures 1 and 2 take the two free cells (figure 2 although it has one
    // already); figure 3 finds none.
    std::multiset<int> given;
    for (const auto& entry : positions) {
        given.insert(entry.FigureIndex);
        // Seeding must write each number to the list and to the grid, because the grid is what
        // growth reads later.
        EXPECT_EQ(filled(entry.Position.X, entry.Position.Y), entry.FigureIndex);
    }
    EXPECT_EQ(given, (std::multiset<int>{1, 2, 2}));

    // Figure 1 drew over both free cells, figure 2 over the one left, figure 3
    // drew nothing.
    Engine::Xorshift128 replay(3);
    // The upper bound is excluded, so the draw is 0 or 1, and 1 is added because list index 0 is
    // already taken. A draw of 1 puts figure 1 at index 2 and leaves index 1 to figure 2.
    const int first = 1 + replay.Range(0, 2);
    EXPECT_EQ(positions[static_cast<std::size_t>(first)].FigureIndex, 1);
    // With one cell left the draw can only be 0, but the call is repeated so that both generators
    // have had the same calls before their next values are compared.
    EXPECT_EQ(replay.Range(0, 1), 0);
    EXPECT_EQ(Engine::Random::Range(0, 1000000), replay.Range(0, 1000000));
}

TEST(GameBoardBuilder, GrowthScansColumnsAndPassesNumbersOnAtOnce) {
    struct Case {
        GameMode mode;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases{
        // A cell numbered earlier in the pass already hands its number on, so
        // figure 1 runs to the right before figure 2 gets a turn.
        {GameMode::Square, {"1 0 0 2"}, {"1 1 1 2"}},
        // Up before down: figure 1 takes (0, 2) before figure 2 can.
        {GameMode::Square, {"0 2", "1 #", "0 #"}, {"1 2", "1 #", "1 #"}},
        // The hexagon grid grows only through its four square-like neighbours.
        {GameMode::Hexagon, {"0 .", "# 1"}, {"0 .", "# 1"}},
        // An upright triangle (even X) reaches the row below, an inverse one
        // the row above, never the other way.
        {GameMode::Triangle, {"0 0 0", "1 . ."}, {"0 0 0", "1 . ."}},
        {GameMode::Triangle, {"1 . .", ". 0 ."}, {"1 . .", ". 1 ."}},
        {GameMode::Triangle, {"0 . .", ". 1 ."}, {"1 . .", ". 1 ."}},
        {GameMode::Triangle, {". 1 .", ". . 0"}, {". 1 .", ". . 0"}},
    };
    for (const Case& c : cases) {
        // A figure count of 0 lets BuildByLevel finish without making figures. Only its cells are
        // used; the numbers to grow from are read from the drawing below.
        const Level level = DrawnLevel(c.mode, c.before, 0);
        const Level after = DrawnLevel(c.mode, c.after, 0);
        const auto builder = BuilderFor(level);
        const CellGrid cells = builder->BuildByLevel(level).Cells;
        auto* abstract = dynamic_cast<AbstractGameBoardBuilder*>(builder.get());
        // The single steps are called on the abstract class, not on the interface the factory
        // returns, so a failed cast has to end the test before the pointer is used.
        ASSERT_NE(abstract, nullptr);
        auto [positions, filled] = abstract->GetPositionAndFilledIndexes(cells, level);
        // Changes the grid in place. In the first case column 0 gives its 1 to column 1, which is
        // scanned next and gives it to column 2, so figure 2 in column 3 finds no free neighbour.
        abstract->FillFigures(cells, filled);
        // The expected drawing goes through the same conversion as the input, so walls and
        // positions outside the board have the same value on both sides.
        auto [expectedPositions, expected] = abstract->GetPositionAndFilledIndexes(cells, after);
        EXPECT_EQ(filled, expected) << static_cast<int>(c.mode) << " " << c.before.back();
    }
}

TEST(GameBoardBuilder, TriangleGrowthFollowsTheCellsOwnOrientation) {
    // (1, 0) has an odd column but an upright cell: it looks down, off the
    // board, not up to (0, 1).
    CellGrid cells(2, 2);
    // The cells are made by hand because a board built from a level ties the orientation to the
    // column, and here the two must disagree.
    cells(0, 0) = std::make_shared<Cell>(true, true, false);
    cells(1, 0) = std::make_shared<Cell>(true, false, false);
    cells(0, 1) = std::make_shared<Cell>(true, false, false);
    cells(1, 1) = std::make_shared<Cell>(true, true, true);
    Grid<std::int32_t> filled(2, 2, 0);
    filled(1, 0) = 1;
    GameBoardBuilderTriangle(2, 2).FillFigures(cells, filled);
    EXPECT_EQ(filled(0, 1), 0);

    // Only the third argument changes, which makes the cell inverse, and the same number now
    // reaches (0, 1). The grid needs no reset, as the first run left (0, 1) at 0.
    cells(1, 0) = std::make_shared<Cell>(true, false, true);
    GameBoardBuilderTriangle(2, 2).FillFigures(cells, filled);
    EXPECT_EQ(filled(0, 1), 1);
}

TEST(GameBoardBuilder, TriangleFiguresKeepTheParityOfTheirCells) {
    // Figure 1 starts at X = 3 (inverse) and takes (4, 0) and (3, 1).
    const Level level = DrawnLevel(GameMode::Triangle, {". . . 1 .", ". . . 1 1"}, 1);
    const BoardBuild build = BuilderFor(level)->BuildByLevel(level);
    const IFigure& figure = *build.Figures[0];
    // The anchor is (3, 0), yet the local X starts at 1 and not at 0: board columns are moved by
    // 2, so 3 becomes 1 and 4 becomes 2. Moving by an even amount keeps odd columns odd and so
    // keeps each triangle's orientation.
    EXPECT_EQ(ElementPositions(figure), (std::vector<Position>{{1, 0}, {1, 1}, {2, 0}}));
    for (const auto& element : figure.FigureElements())
        EXPECT_EQ(element->IsInverse(), element->LocalPosition().X % 2 != 0);
    EXPECT_TRUE(figure.FigureElements()[0]->IsInverse());
}

TEST(GameBoardBuilder, NeighbourListsInTheirOrder) {
    GameBoardBuilderSquare square(4, 4);
    GameBoardBuilderHexagon hexagon(4, 4);
    GameBoardBuilderTriangle triangle(4, 4);
    // With an empty grid no cell can be asked for its orientation, so the triangle builder goes by
    // the column. Positions off the board, such as (0, -1), stay in the lists.
    const CellGrid none;
    using List = std::vector<Position>;
    EXPECT_EQ(square.GetPotentialNeighbours({0, 0}, none),
              (List{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}));
    // The last two are the diagonal steps (1, -1) and (-1, 1). They count as neighbours here
    // although growth does not use them.
    EXPECT_EQ(hexagon.GetPotentialNeighbours({2, 2}, none),
              (List{{3, 2}, {1, 2}, {2, 3}, {2, 1}, {3, 1}, {1, 3}}));
    EXPECT_EQ(triangle.GetPotentialNeighbours({3, 2}, none), (List{{4, 2}, {2, 2}, {2, 3}}));
    EXPECT_EQ(triangle.GetPotentialNeighbours({2, 2}, none), (List{{3, 2}, {1, 2}, {3, 1}}));
    // A negative odd X counts as upright here.
    EXPECT_EQ(triangle.GetPotentialNeighbours({-1, 0}, none), (List{{0, 0}, {-2, 0}, {0, -1}}));
}

TEST(GameFabric, GridKindChoosesTheBuilder) {
    struct Case {
        int mode;
        const char* kind;
    };
    // The values 3 and -1 name no grid kind, and the factory must answer them with a square
    // builder instead of failing.
    for (const Case c : {Case{0, "square"}, Case{1, "hexagon"}, Case{2, "triangle"},
                         Case{3, "square"}, Case{-1, "square"}}) {
        const auto builder = CreateGameFabric(static_cast<GameMode>(c.mode))->BuildGameBoard(2, 3);
        // Square is asked last, so the answer would stay right even if another builder derived
        // from it.
        const char* kind = dynamic_cast<GameBoardBuilderTriangle*>(builder.get())  ? "triangle"
                           : dynamic_cast<GameBoardBuilderHexagon*>(builder.get()) ? "hexagon"
                           : dynamic_cast<GameBoardBuilderSquare*>(builder.get())  ? "square"
                                                                                   : "?";
        EXPECT_STREQ(kind, c.kind) << c.mode;
    }
    // The factory's sizes reach the builder.
    Level level;
    level.FigureCount = 6;
    // The level's own SizeX and SizeY are not set here, so the 2 x 3 of the result can only come
    // from the factory call. Six figures are just as many as the board has cells.
    const BoardBuild build = SquareGameFabric().BuildGameBoard(2, 3)->BuildRandom(level);
    EXPECT_EQ(build.Cells.SizeX(), 2);
    EXPECT_EQ(build.Cells.SizeY(), 3);
}
