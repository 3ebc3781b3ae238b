#include "ConstructorWorld.h"

#include "model/ICell.h"
#include "model/IFigurePool.h"
#include "model/IGameBoard.h"
#include "view/GameViewHexagon.h"
#include "view/GameViewSquare.h"
#include "view/GameViewTriangle.h"

#include <gtest/gtest.h>

using namespace Vantor::Quiltor;
using Testing::ConstructorWorld;

namespace {

const Engine::Color Grey = AbstractGameView::colorDefault();
const std::vector<Engine::Color> FourColors{{0.9f, 0.1f, 0.1f, 1.0f},
                                            {0.1f, 0.9f, 0.1f, 1.0f},
                                            {0.1f, 0.1f, 0.9f, 1.0f},
                                            {0.9f, 0.9f, 0.1f, 1.0f}};

bool AllRecords(const GameBoardConstructor& c, ConstructorMode mode, int figure) {
    for (int x = 0; x < c.CellsMode().SizeX(); ++x)
        for (int y = 0; y < c.CellsMode().SizeY(); ++y)
            if (c.CellsMode()(x, y) != mode || c.FigureIndexes()(x, y) != figure)
                return false;
    return true;
}

} // namespace

TEST(GameBoardConstructor, StartsWithALoggedBlankFiveByFiveBoardOfEachGridKind) {
    ConstructorWorld world;
    GameBoardConstructor& c = world.Constructor();
    ASSERT_GE(world.log.size(), 2u);
    EXPECT_EQ(world.log[0], "Start");
    EXPECT_EQ(world.log[1], "Config: BackgroundContainer 'Board', FigureHandlerContainer 'Pool', "
                            "GameboardViewRect 'Board view', FiguresContainer 'Figures', "
                            "CanvasScaler 'Canvas', ButtonSettings none, TimerText none");

    for (GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        c.SetMode(mode);
        c.Rebuild();
        ASSERT_EQ(c.GameBoard()->SizeX(), 5);
        ASSERT_EQ(c.GameBoard()->SizeY(), 5);
        EXPECT_EQ(c.CellsMode().SizeX(), 5);
        EXPECT_EQ(c.FigureIndexes().SizeY(), 5);
        EXPECT_TRUE(AllRecords(c, ConstructorMode::normal, 0));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                EXPECT_EQ(world.ColorAt({x, y}), Grey);
        const IView* view = c.View();
        EXPECT_EQ(dynamic_cast<const GameViewHexagon*>(view) != nullptr, mode == GameMode::Hexagon);
        EXPECT_EQ(dynamic_cast<const GameViewTriangle*>(view) != nullptr,
                  mode == GameMode::Triangle);
        EXPECT_EQ(dynamic_cast<const GameViewSquare*>(view) != nullptr, mode == GameMode::Square);
    }
    // Each blank rebuild logs the configuration again, and makes a new own level.
    EXPECT_EQ(world.log.size(), 5u);
    EXPECT_EQ(c.Level()->SizeX, 0);
}

// Pointer presses on the board of a running scene; each row starts from a
// cell painted with figure 1 in active mode, so "nothing painted" shows.
TEST(GameBoardConstructor, PressesRecordAndPaintByMode) {
    struct Row {
        ConstructorMode mode;
        int figure;
        std::vector<Engine::Color> colors;
        ConstructorMode recordedMode;
        int recordedFigure;
        std::optional<Engine::Color> color; // nothing: the colour of figure 1 stays
    };
    ConstructorWorld world;
    const Engine::Color first = FourColors[0];
    const std::vector<Row> rows{
        {ConstructorMode::wall, 2, FourColors, ConstructorMode::wall, 2, world.WallColor()},
        {ConstructorMode::normal, 2, FourColors, ConstructorMode::normal, 0, Grey},
        {ConstructorMode::active, 3, FourColors, ConstructorMode::active, 3, FourColors[2]},
        {ConstructorMode::active, 6, FourColors, ConstructorMode::active, 6, FourColors[1]},
        {ConstructorMode::active, 0, FourColors, ConstructorMode::active, 0, std::nullopt},
        {ConstructorMode::active, 3, {}, ConstructorMode::active, 3, std::nullopt},
    };
    GameBoardConstructor& c = world.Constructor();
    const Position p{3, 1};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        c.FigureColors = FourColors;
        c.SetMode(ConstructorMode::active);
        c.SetFigureIndex(1);
        world.Press(p);
        ASSERT_EQ(world.ColorAt(p), first);

        c.FigureColors = row.colors;
        c.SetMode(row.mode);
        c.SetFigureIndex(row.figure);
        world.Press(p);
        EXPECT_EQ(c.CellsMode()(p.X, p.Y), row.recordedMode);
        EXPECT_EQ(c.FigureIndexes()(p.X, p.Y), row.recordedFigure);
        EXPECT_EQ(world.ColorAt(p), row.color.value_or(first));
        // Only the pressed cell changed.
        EXPECT_EQ(world.ColorAt({2, 1}), Grey);
        EXPECT_EQ(c.CellsMode()(2, 1), ConstructorMode::normal);
    }
}

TEST(GameBoardConstructor, PressesOffTheBoardOrOnControlsChangeNothing) {
    ConstructorWorld world;
    GameBoardConstructor& c = world.Constructor();
    c.SetMode(ConstructorMode::wall);
    c.SetFigureIndex(4);
    // Above the board, inside the board rectangle: a position off the grid.
    const auto rect = world.app.GetSceneManager()
                          .ActiveScene()
                          ->FindNode("Board view")
                          ->GetComponent<Engine::RectTransform>()
                          ->GetWorldCorners();
    world.Tap({world.ScreenOf({2, 4}).x, rect[1].y - 3.0f});
    // The "Wall" button lies below the board; its press is for the button.
    world.Click("Wall");
    EXPECT_TRUE(AllRecords(c, ConstructorMode::normal, 0));
    EXPECT_EQ(c.PaintMode(), ConstructorMode::wall);
}

TEST(GameBoardConstructor, FigurePoolIsANewEmptyPoolOnEveryRead) {
    ConstructorWorld world;
    IFigurePool* first = world.Constructor().FigurePool();
    IFigurePool* second = world.Constructor().FigurePool();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->FigurePoolElements().empty());
    EXPECT_TRUE(second->FigurePoolElements().empty());
}

// A loaded level: records and colours from its cells, its settings taken
// over, and cells that are not part of its board still paintable.
TEST(GameBoardConstructor, RebuildFromLevelLoadsCellsAndSettings) {
    ConstructorWorld world;
    GameBoardConstructor& c = world.Constructor();
    Level level;
    level.Build("Loaded",
                {{0, 0, ConstructorMode::active, 1},
                 {1, 0, ConstructorMode::active, 0},
                 {2, 0, ConstructorMode::active, 3},
                 {0, 1, ConstructorMode::wall, 0},
                 {1, 1, ConstructorMode::normal, 2},
                 {2, 1, ConstructorMode::normal, 0},
                 {0, 2, ConstructorMode::active, 2},
                 {1, 2, ConstructorMode::active, 2},
                 {2, 2, ConstructorMode::active, 0}},
                GameMode::Hexagon, 9, {0.1f, 0.2f, 0.3f, 1.0f}, {0.9f, 0.8f, 0.7f, 1.0f},
                {FourColors[0], FourColors[1]});
    c.Rebuild(level);

    EXPECT_EQ(c.Mode(), GameMode::Hexagon);
    EXPECT_EQ(c.SizeX, 3);
    EXPECT_EQ(c.SizeY, 3);
    EXPECT_EQ(c.Name, "Loaded");
    EXPECT_EQ(c.FigureColors, level.FigureColors);
    EXPECT_EQ(c.BackgroundColor, level.BackgroundColor);
    EXPECT_EQ(c.WinFillColor, level.WinFillColor);
    // The view still reads the component's own description.
    EXPECT_EQ(c.Level()->Name, "");
    for (const LevelCell& cell : level.LevelCells) {
        EXPECT_EQ(c.CellsMode()(cell.X, cell.Y), cell.Mode);
        EXPECT_EQ(c.FigureIndexes()(cell.X, cell.Y), cell.FigureIndex);
    }
    EXPECT_EQ(world.ColorAt({0, 0}), FourColors[0]);
    EXPECT_EQ(world.ColorAt({2, 0}), FourColors[0]); // figure 3 of two colours
    EXPECT_EQ(world.ColorAt({0, 2}), FourColors[1]);
    EXPECT_EQ(world.ColorAt({1, 0}), Grey); // figure 0 keeps the drawn colour
    // The figure number on a position outside the board has no picture to go to.
    EXPECT_EQ(world.ColorAt({1, 1}), std::nullopt);

    // Pressing such positions: normal keeps them outside, active and wall
    // bring them onto the board, and the other colours survive the redraw.
    c.SetMode(ConstructorMode::normal);
    world.Press({2, 1});
    EXPECT_EQ(world.ColorAt({2, 1}), std::nullopt);
    EXPECT_EQ(c.FigureIndexes()(2, 1), 0);
    // The redraw this takes keeps the background the author is shown.
    const Engine::Color shown{0.3f, 0.1f, 0.2f, 1.0f};
    world.View().ViewCamera().SetBackgroundColor(shown);
    c.SetMode(ConstructorMode::active);
    c.SetFigureIndex(2);
    world.Press({1, 1});
    EXPECT_EQ(world.ColorAt({1, 1}), FourColors[1]);
    EXPECT_EQ(world.View().ViewCamera().BackgroundColor(), shown);
    EXPECT_TRUE(c.GameBoard()->Item(1, 1)->IsActive());
    EXPECT_EQ(world.ColorAt({0, 0}), FourColors[0]);
    EXPECT_EQ(world.ColorAt({1, 0}), Grey);
    c.SetMode(ConstructorMode::wall);
    world.Press({2, 1});
    EXPECT_EQ(world.ColorAt({2, 1}), world.ColorAt({0, 1})) << "drawn like the loaded wall";
    EXPECT_EQ(c.CellsMode()(2, 1), ConstructorMode::wall);
}

// A wall looks the same whether it was painted or loaded, on every grid kind:
// the pixels across each are read back from the frame. Painted over, a wall
// becomes a plain cell again.
TEST(GameBoardConstructor, APaintedWallIsDrawnLikeALoadedOne) {
    for (GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ConstructorWorld world;
        GameBoardConstructor& c = world.Constructor();
        Level level;
        // Triangles alternate in orientation: the walls compared share one.
        level.Build("Walls",
                    {{0, 0, ConstructorMode::active, 1},
                     {1, 0, ConstructorMode::normal, 0},
                     {2, 0, ConstructorMode::wall, 0},
                     {3, 0, ConstructorMode::normal, 0},
                     {4, 0, ConstructorMode::active, 2}},
                    mode, 0, Level::DefaultBackgroundColor, Engine::Color::White(), FourColors);
        c.Rebuild(level);
        c.SetMode(ConstructorMode::wall);
        world.Press({4, 0});
        world.host->Step();
        const float unit = world.View().ViewCamera().PixelsPerUnit();
        // The middle of the face, and two points of the rim round it.
        const float rim = mode == GameMode::Triangle ? 0.23f : 0.4f;
        for (const Engine::Vector2 offset :
             {Engine::Vector2{0.0f, 0.0f}, {rim, 0.0f}, {0.0f, -rim}}) {
            const auto pixel = [&](Position p) {
                const Engine::Vector2 at = world.ScreenOf(p) + offset * unit;
                return world.host->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
            };
            EXPECT_EQ(pixel({4, 0}), pixel({2, 0})) << offset.x << ", " << offset.y;
        }
        EXPECT_TRUE(c.GameBoard()->Item(4, 0)->IsWall());

        c.SetMode(ConstructorMode::active);
        c.SetFigureIndex(2);
        world.Press({2, 0});
        EXPECT_FALSE(c.GameBoard()->Item(2, 0)->IsWall());
        EXPECT_EQ(world.ColorAt({2, 0}), FourColors[1]);
    }
}

// A level the board builder refuses is not loaded; the board shown stays
// whole and paintable.
TEST(GameBoardConstructor, RebuildFromALevelWithoutColoursIsRefused) {
    ConstructorWorld world;
    GameBoardConstructor& c = world.Constructor();
    Level level;
    level.Build("Colourless",
                {{0, 0, ConstructorMode::active, 1}, {1, 0, ConstructorMode::active, 2}},
                GameMode::Hexagon, 0, Level::DefaultBackgroundColor, Engine::Color::White(), {});
    try {
        c.Rebuild(level);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "FigureColors is empty");
    }
    EXPECT_EQ(c.Name, "New Level");
    c.FigureColors = FourColors;
    c.SetMode(ConstructorMode::active);
    c.SetFigureIndex(2);
    world.Press({4, 4});
    EXPECT_EQ(c.CellsMode()(4, 4), ConstructorMode::active);
    EXPECT_EQ(world.ColorAt({4, 4}), FourColors[1]);
}
