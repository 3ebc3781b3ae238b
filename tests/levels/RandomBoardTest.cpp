#include "BuilderFixture.h"

#include "engine/math/HtmlColor.h"
#include "levels/GameBoardBuilderSquare.h"
#include "levels/GameBoardBuilderTriangle.h"
#include "levels/GameFabrics.h"
#include "levels/RandomBoardPalette.h"
#include "model/GameBoard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Vantor::Quiltor;
using namespace Vantor::Quiltor::Testing;

namespace {

Level Generated(int n) {
    Level level;
    level.BuildRandom(n);
    return level;
}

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
        const auto cells = CellsOfFigure(build.FigureNumbers, static_cast<int>(k + 1));
        if (cells.empty() || !board.TrySpawn(build.Figures[k], cells.front()))
            return false;
    }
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

} // namespace

TEST(RandomBoard, GeneratedLevelTwoStepByStep) {
    const Level level = Generated(2);
    ASSERT_EQ(level.GameMode, GameMode::Square);
    GameBoardBuilderSquare builder(level.SizeX, level.SizeY);
    RandomBoardTrace trace;
    const BoardBuild build = builder.BuildRandomTraced(level, trace);

    EXPECT_EQ(trace.Seeds, (std::vector<Position>{{3, 0}, {1, 2}, {0, 2}, {3, 3}}));
    EXPECT_EQ(trace.GrowthPasses, 4);
    EXPECT_EQ(trace.Walls, (std::vector<Position>{{1, 2}, {3, 0}, {0, 1}}));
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

TEST(RandomBoard, TheSeedDecidesTheBoard) {
    const GameBoardBuilderTriangle builder(6, 5);
    const BoardBuild first = builder.BuildRandom(WithFigures(5, 17));
    EXPECT_EQ(builder.BuildRandom(WithFigures(5, 17)).FigureNumbers, first.FigureNumbers);
    EXPECT_NE(builder.BuildRandom(WithFigures(5, 18)).FigureNumbers, first.FigureNumbers);
}

TEST(RandomBoard, OneFigurePerCellNeedsNoGrowthAndNoWalls) {
    const GameBoardBuilderSquare builder(3, 2);
    RandomBoardTrace trace;
    const BoardBuild build = builder.BuildRandomTraced(WithFigures(6), trace);
    EXPECT_EQ(trace.GrowthPasses, 0);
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
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_EQ(FigureColor(*build.Figures[k]),
                  *Engine::ParseHtmlColor(RandomBoardPaletteTexts[k % 8]))
            << k + 1;
    const std::string_view texts[] = {"#FFACE4", "nonsense", "#0B7A75"};
    EXPECT_EQ(ParsePalette(texts, 3),
              (std::vector<Engine::Color>{*Engine::ParseHtmlColor("#FFACE4"),
                                          *Engine::ParseHtmlColor("#0B7A75")}));
}
