/*
 * Checks the random board generator against fixed expected values and against PlainRandomBoard, a
 * slow second implementation that must draw from SeededRandom in the same order. Levels come from
 * Generated, which starts from a level number, or from WithFigures, which sets the figure count
 * and seed. Build makes the board through the factory for the level's mode, while other tests
 * construct a builder to choose the size. SolvesTheBoard replays the figures on a GameBoard, and
 * NumbersAndWalls prepares a build for cell by cell comparison.
 */
#include "BuilderFixture.h"

#include "engine/math/HtmlColor.h"
#include "levels/GameBoardBuilderSquare.h"
#include "levels/GameBoardBuilderTriangle.h"
#include "levels/GameFabrics.h"
#include "levels/RandomBoardPalette.h"
#include "model/GameBoard.h"
#include "model/SeededRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Vantor::Quiltor;
using namespace Vantor::Quiltor::Testing;

namespace {

// The number also has to end up as the level's seed: the comparison with PlainRandomBoard passes n
// itself as the seed.
Level Generated(int n) {
    Level level;
    level.BuildRandom(n);
    return level;
}

// The builder receives the level's size here because BuildRandom works with the builder's
// dimensions, not with those of the level.
BoardBuild Build(const Level& level) {
    return CreateGameFabric(level.GameMode)
        ->BuildGameBoard(level.SizeX, level.SizeY)
        ->BuildRandom(level);
}

Level WithFigures(int figureCount, int seed = 1) {
    Level level;
    level.FigureCount = figureCount;
    level.Seed = seed;
    return level;
}

// Places every figure with its anchor on the first of its own cells; true
// when all fit and every playable cell ends covered.
bool SolvesTheBoard(const BoardBuild& build) {
    GameBoard board(build.Cells);
    for (std::size_t k = 0; k < build.Figures.size(); ++k) {
        // Figure numbers start at 1, list indexes at 0. The emptiness test must come before
        // front(), which is undefined on an empty vector.
        const auto cells = CellsOfFigure(build.FigureNumbers, static_cast<int>(k + 1));
        if (cells.empty() || !board.TrySpawn(build.Figures[k], cells.front()))
            return false;
    }
    // Placing every figure does not prove a solution, since a hole between them would go
    // unnoticed; this scan finds it.
    for (int x = 0; x < board.SizeX(); ++x) {
        for (int y = 0; y < board.SizeY(); ++y) {
            const CellPtr cell = board.Item(x, y);
            if (cell->IsActive() && !cell->IsWall() && !cell->PlacedFigure())
                return false;
        }
    }
    return true;
}

void ExpectInvalid(const AbstractGameBoardBuilder& builder, const Level& level,
                   const char* message) {
    EXPECT_THAT([&] { builder.BuildRandom(level); },
                ::testing::ThrowsMessage<std::invalid_argument>(::testing::StrEq(message)))
        << level.FigureCount;
}

// The generator as plainly as it can be written: the figure lists rebuilt by
// a scan of the grid in every pass, `unfilled` searched linearly, the walls
// counted over the whole grid. Returns the figure numbers, -1 on walls.
Grid<std::int32_t> PlainRandomBoard(const AbstractGameBoardBuilder& builder, int sizeX, int sizeY,
                                    int figureCount, int seed) {
    // Every Next call must keep the order and bound used by the real generator, because one extra
    // or missing draw shifts all later ones. The growth loop ends once no cell is unfilled, so
    // pass boards on which the figures can reach every cell.
    SeededRandom random(seed);
    Grid<std::int32_t> numbers(sizeX, sizeY, 0);
    Grid<bool> walls(sizeX, sizeY, false);
    const CellGrid noCells;
    std::vector<Position> unfilled;
    std::vector<Position> filled;
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            unfilled.emplace_back(x, y);
    // Erasing keeps the order of the remaining cells, and draws are indexes into that order. An
    // absent position is ignored, which happens when two figures claimed one cell in the same
    // pass.
    const auto eraseFirst = [](std::vector<Position>& list, Position p) {
        const auto it = std::find(list.begin(), list.end(), p);
        if (it != list.end())
            list.erase(it);
    };
    for (int i = 1; i <= figureCount; ++i) {
        // Drawing from the unfilled cells gives each figure its own seed cell, so figureCount must
        // not exceed the cell count.
        const Position p =
            unfilled[static_cast<std::size_t>(random.Next(static_cast<int>(unfilled.size())))];
        numbers(p.X, p.Y) = i;
        eraseFirst(unfilled, p);
        filled.push_back(p);
    }
    while (!unfilled.empty()) {
        std::vector<Position> sources;
        for (int i = 1; i <= figureCount; ++i) {
            const auto cells = CellsOfFigure(numbers, i);
            sources.push_back(
                cells[static_cast<std::size_t>(random.Next(static_cast<int>(cells.size())))]);
        }
        std::vector<Position> added;
        for (const Position s : sources) {
            std::vector<Position> candidates;
            // `unfilled` stays unchanged until the pass ends, so a cell taken by an earlier figure
            // in this pass is still a candidate for a later one.
            for (const Position p : builder.GetPotentialNeighbours(s, noCells))
                if (numbers.Contains(p.X, p.Y) &&
                    std::find(unfilled.begin(), unfilled.end(), p) != unfilled.end())
                    candidates.push_back(p);
            // A source without free neighbours makes no draw, even if another cell of its figure
            // could still grow.
            if (candidates.empty())
                continue;
            const Position p = candidates[static_cast<std::size_t>(
                random.Next(static_cast<int>(candidates.size())))];
            // The later figure wins a contested cell. The source was filled before this pass, so
            // its number cannot have changed meanwhile.
            numbers(p.X, p.Y) = numbers(s.X, s.Y);
            added.push_back(p);
        }
        // A contested cell enters `filled` twice, so it is likelier to be drawn as a wall and can
        // be drawn again once it is one.
        for (const Position p : added) {
            filled.push_back(p);
            eraseFirst(unfilled, p);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (filled.empty())
            continue;
        const Position p =
            filled[static_cast<std::size_t>(random.Next(static_cast<int>(filled.size())))];
        // A figure must keep a cell, so one of size 1 refuses the wall and the attempt is lost. On
        // an existing wall the number is 0 and the count is that of the walls so far: with one
        // wall the draw is refused, with two it marks the same cell again.
        const auto same = CellsOfFigure(numbers, numbers(p.X, p.Y)).size();
        if (same < 2)
            continue;
        eraseFirst(filled, p);
        walls(p.X, p.Y) = true;
        numbers(p.X, p.Y) = 0;
    }
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            if (walls(x, y))
                numbers(x, y) = -1;
    return numbers;
}

// Walls carry number 0 in a build. Writing -1 over them matches PlainRandomBoard's result and
// leaves a 0 on any other cell visible as a difference.
Grid<std::int32_t> NumbersAndWalls(const BoardBuild& build) {
    Grid<std::int32_t> numbers = build.FigureNumbers;
    for (int x = 0; x < numbers.SizeX(); ++x)
        for (int y = 0; y < numbers.SizeY(); ++y)
            if (build.Cells(x, y)->IsWall())
                numbers(x, y) = -1;
    return numbers;
}

} // namespace

TEST(RandomBoard, GeneratedLevelTwoStepByStep) {
    const Level level = Generated(2);
    ASSERT_EQ(level.GameMode, GameMode::Square);
    GameBoardBuilderSquare builder(level.SizeX, level.SizeY);
    RandomBoardTrace trace;
    const BoardBuild build = builder.BuildRandomTraced(level, trace);

    EXPECT_EQ(trace.Seeds, (std::vector<Position>{{3, 0}, {1, 2}, {0, 2}, {3, 3}}));
    // Four seeds leave 12 of 16 cells and a pass adds at most one cell per figure, so three passes
    // are the minimum; contested cells and blocked sources cost the fourth.
    EXPECT_EQ(trace.GrowthPasses, 4);
    EXPECT_EQ(trace.Walls, (std::vector<Position>{{1, 2}, {3, 0}, {0, 1}}));
    // Rows run from the highest y down, so the last string is y = 0 and its # is the wall at (3,
    // 0), once the seed of figure 1.
    EXPECT_EQ(FormatBoardRows(build),
              (std::vector<std::string>{"2 2 2 4", "3 # 4 4", "# 3 1 1", "3 1 1 #"}));
    // Figure 3 is left in three pieces that do not touch.
    EXPECT_EQ(CellsOfFigure(build.FigureNumbers, 3),
              (std::vector<Position>{{0, 0}, {0, 2}, {1, 1}}));
    EXPECT_EQ(ElementPositions(*build.Figures[2]), (std::vector<Position>{{0, 0}, {0, 2}, {1, 1}}));
    EXPECT_TRUE(SolvesTheBoard(build));
}

TEST(RandomBoard, GeneratedLevelsPartitionTheirBoards) {
    struct Case {
        int number;
        GameMode mode;
        int sizeX, sizeY, figures;
    };
    for (const Case c :
         {Case{0, GameMode::Triangle, 4, 4, 4}, Case{1, GameMode::Hexagon, 4, 4, 4},
          Case{2, GameMode::Square, 4, 4, 4}, Case{3, GameMode::Triangle, 4, 4, 3},
          Case{100, GameMode::Triangle, 5, 4, 6}, Case{999, GameMode::Square, 15, 15, 8}}) {
        SCOPED_TRACE(c.number);
        const Level level = Generated(c.number);
        ASSERT_EQ(level.GameMode, c.mode);
        const BoardBuild build = Build(level);
        ASSERT_EQ(build.Cells.SizeX(), c.sizeX);
        ASSERT_EQ(build.Cells.SizeY(), c.sizeY);
        ASSERT_EQ(build.Figures.size(), static_cast<std::size_t>(c.figures));

        int walls = 0;
        std::size_t covered = 0;
        for (int x = 0; x < c.sizeX; ++x) {
            for (int y = 0; y < c.sizeY; ++y) {
                const ICell& cell = *build.Cells(x, y);
                EXPECT_TRUE(cell.IsActive());
                EXPECT_EQ(cell.IsInverse(), c.mode == GameMode::Triangle && x % 2 == 1);
                const int n = build.FigureNumbers(x, y);
                EXPECT_EQ(cell.IsWall(), n == 0) << Position(x, y);
                walls += cell.IsWall() ? 1 : 0;
            }
        }
        EXPECT_LE(walls, 3);
        for (int k = 1; k <= c.figures; ++k) {
            const auto& figure = *build.Figures[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(figure.FigureElements().size(), CellsOfFigure(build.FigureNumbers, k).size());
            EXPECT_EQ(FigureColor(figure), RandomBoardPalette()[static_cast<std::size_t>(k - 1)]);
            covered += figure.FigureElements().size();
        }
        EXPECT_EQ(covered + static_cast<std::size_t>(walls),
                  static_cast<std::size_t>(c.sizeX * c.sizeY));
        EXPECT_TRUE(SolvesTheBoard(build));
    }
}

TEST(RandomBoard, EveryGeneratedLevelMatchesThePlainAlgorithm) {
    // Two figures often pick one cell in a pass, and a wall draw sometimes
    // lands on a wall; the generated levels meet both many times.
    for (int n = 0; n < 1000; ++n) {
        const Level level = Generated(n);
        const auto builder =
            CreateGameFabric(level.GameMode)->BuildGameBoard(level.SizeX, level.SizeY);
        // PlainRandomBoard needs the abstract class for its neighbour lookup. The reference cast
        // throws on any other type, and `builder` must outlive it.
        const auto& abstract = dynamic_cast<const AbstractGameBoardBuilder&>(*builder);
        ASSERT_EQ(NumbersAndWalls(builder->BuildRandom(level)),
                  PlainRandomBoard(abstract, level.SizeX, level.SizeY, level.FigureCount, n))
            << "generated level " << n;
    }
    // Crowded boards, where picks collide most.
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        const auto builder = CreateGameFabric(mode)->BuildGameBoard(3, 4);
        const auto& abstract = dynamic_cast<const AbstractGameBoardBuilder&>(*builder);
        // Eight seeds on 12 cells leave four cells for eight figures to claim; negative seeds are
        // included.
        for (int seed = -20; seed < 20; ++seed)
            ASSERT_EQ(NumbersAndWalls(builder->BuildRandom(WithFigures(8, seed))),
                      PlainRandomBoard(abstract, 3, 4, 8, seed))
                << static_cast<int>(mode) << ", seed " << seed;
    }
}

TEST(RandomBoard, CellsNoFigureCanReachAreAnErrorNotAnEndlessLoop) {
    // One column of triangles: all upright, no two share an edge.
    const GameBoardBuilderTriangle builder(1, 3);
    EXPECT_THAT([&] { builder.BuildRandom(WithFigures(1)); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    ::testing::StrEq("random board: 2 cells cannot be reached by any figure")));
    // With a figure on every cell nothing needs to grow.
    EXPECT_EQ(builder.BuildRandom(WithFigures(3)).Figures.size(), 3u);
}

TEST(RandomBoard, TheSeedDecidesTheBoard) {
    const GameBoardBuilderTriangle builder(6, 5);
    const BoardBuild first = builder.BuildRandom(WithFigures(5, 17));
    // The same builder serves all three calls, so equality also shows that no random state carries
    // over between them.
    EXPECT_EQ(builder.BuildRandom(WithFigures(5, 17)).FigureNumbers, first.FigureNumbers);
    EXPECT_NE(builder.BuildRandom(WithFigures(5, 18)).FigureNumbers, first.FigureNumbers);
}

TEST(RandomBoard, OneFigurePerCellNeedsNoGrowthAndNoWalls) {
    const GameBoardBuilderSquare builder(3, 2);
    RandomBoardTrace trace;
    const BoardBuild build = builder.BuildRandomTraced(WithFigures(6), trace);
    EXPECT_EQ(trace.GrowthPasses, 0);
    // The three wall draws all hit figures of one cell and are refused.
    EXPECT_TRUE(trace.Walls.empty());
    for (const auto& figure : build.Figures)
        EXPECT_EQ(figure->FigureElements().size(), 1u);
}

TEST(RandomBoard, TheBuildersSizeCountsNotTheLevels) {
    Level level = WithFigures(3);
    level.SizeX = 9;
    level.SizeY = 9;
    const BoardBuild build = GameBoardBuilderSquare(4, 3).BuildRandom(level);
    EXPECT_EQ(build.Cells.SizeX(), 4);
    EXPECT_EQ(build.Cells.SizeY(), 3);
}

TEST(RandomBoard, FigureCountOutsideOneToTheCellCountIsRefused) {
    const GameBoardBuilderSquare builder(2, 2);
    ExpectInvalid(builder, WithFigures(0), "figuresCount must be > 0");
    ExpectInvalid(builder, WithFigures(-3), "figuresCount must be > 0");
    ExpectInvalid(builder, WithFigures(5), "figuresCount must be <= 0 sizeX * sizeY");
    // Two negative sides make no cells, whatever their product.
    ExpectInvalid(GameBoardBuilderSquare(-2, -2), WithFigures(1),
                  "figuresCount must be <= 0 sizeX * sizeY");
}

TEST(RandomBoard, PaletteInItsOrderThenAgain) {
    const BoardBuild build = GameBoardBuilderSquare(4, 4).BuildRandom(WithFigures(10));
    ASSERT_EQ(RandomBoardPalette().size(), 8u);
    // #FFACE4, #0B7A75, #ED217C, #B0DB43, #FCFC62, #449DD1, #D4E09B, #AB87FF.
    const int bytes[8][3] = {{255, 172, 228}, {11, 122, 117}, {237, 33, 124},  {176, 219, 67},
                             {252, 252, 98},  {68, 157, 209}, {212, 224, 155}, {171, 135, 255}};
    // Ten figures run past the eight colours: figure 9 takes the first again, figure 10 the
    // second.
    for (std::size_t k = 0; k < 10; ++k) {
        const int* b = bytes[k % 8];
        EXPECT_EQ(FigureColor(*build.Figures[k]),
                  Engine::Color(b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, 1.0f))
            << k + 1;
    }
    // The unreadable text is dropped without leaving a gap, so the third entry becomes the second
    // colour.
    const std::string_view texts[] = {"#FFACE4", "nonsense", "#0B7A75"};
    EXPECT_EQ(ParsePalette(texts, 3),
              (std::vector<Engine::Color>{*Engine::ParseHtmlColor("#FFACE4"),
                                          *Engine::ParseHtmlColor("#0B7A75")}));
}
