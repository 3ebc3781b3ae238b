/*
 * Checks when the constructor draws a dot on a cell, using both the CellMarks component and the
 * rendered pixels. One test takes a single cell through the painting modes on three grid kinds and
 * compares its pixel with its look right after a rebuild. The other loads a level and presses
 * nothing, so the dots must come from the level data.
 */
#include "ConstructorWorld.h"

#include "constructor/CellMarks.h"

#include <gtest/gtest.h>

using namespace Vantor::Quiltor;
using Testing::ConstructorWorld;

namespace {

const CellMarks& Marks(const ConstructorWorld& world) {
    return *world.app.GetSceneManager().FindComponent<CellMarks>();
}

// The drawn pixel at a cell's centre.
Engine::Color PixelOf(const ConstructorWorld& world, Position p) {
    const Engine::Vector2 at = world.ScreenOf(p);
    return world.host->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
}

} // namespace

// A playable cell left to the growth is grey like a cell off the board; the
// dot in front of it tells them apart, on every grid kind.
TEST(CellMarks, DotOnPlayableCellsWithoutAFigure) {
    ConstructorWorld world;
    GameBoardConstructor& c = world.Constructor();
    const Position p{2, 2};
    for (GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        c.SetMode(mode);
        c.Rebuild();
        world.host->Step();
        // Taken after the rebuild and before the cell is painted: the dot must be brighter in red
        // than this, and clearing the cell must restore it exactly.
        const Engine::Color offBoard = PixelOf(world, p);
        EXPECT_EQ(Marks(world).DotAt(p), nullptr);

        c.SetMode(ConstructorMode::active);
        c.SetFigureIndex(0);
        world.Press(p);
        ASSERT_NE(Marks(world).DotAt(p), nullptr);
        const Engine::Vector3 centre = world.View().GetWorldPositionByCorePosition(p).first;
        EXPECT_EQ(Marks(world).DotAt(p)->Position().x, centre.x);
        EXPECT_EQ(Marks(world).DotAt(p)->Position().y, centre.y);
        EXPECT_GT(PixelOf(world, p).r, offBoard.r + 0.2f) << "the dot is drawn over the cell";
        EXPECT_EQ(Marks(world).DotAt({1, 2}), nullptr) << "only the pressed cell";

        c.SetFigureIndex(2);
        world.Press(p);
        EXPECT_EQ(Marks(world).DotAt(p), nullptr) << "a figure's colour speaks for itself";
        c.SetFigureIndex(0);
        world.Press(p);
        EXPECT_NE(Marks(world).DotAt(p), nullptr);
        c.SetMode(ConstructorMode::normal);
        world.Press(p);
        EXPECT_EQ(Marks(world).DotAt(p), nullptr);
        EXPECT_EQ(PixelOf(world, p), offBoard);
        // Puts the dot back first. The normal-mode press has just removed it, so without this the
        // check after the rebuild would pass even if rebuilding cleared nothing.
        c.SetMode(ConstructorMode::active);
        world.Press(p);
        // A rebuild starts from a board with nothing recorded.
        c.Rebuild();
        world.host->Step();
        EXPECT_EQ(Marks(world).DotAt(p), nullptr);
    }
}

TEST(CellMarks, LoadedGrowthCellsAreDotted) {
    ConstructorWorld world;
    Level level;
    // Of the two active cells only {1, 0} has figure index 0, so it alone is dotted. The wall and
    // the normal cell also have index 0, which shows that the index by itself is not enough.
    level.Build("Dots",
                {{0, 0, ConstructorMode::active, 1},
                 {1, 0, ConstructorMode::active, 0},
                 {0, 1, ConstructorMode::wall, 0},
                 {1, 1, ConstructorMode::normal, 0}},
                GameMode::Square, 0, Level::DefaultBackgroundColor, Engine::Color::White(),
                {{0.9f, 0.1f, 0.1f, 1.0f}});
    world.Constructor().Rebuild(level);
    world.host->Step();
    EXPECT_NE(Marks(world).DotAt({1, 0}), nullptr);
    for (const Position p : {Position{0, 0}, Position{0, 1}, Position{1, 1}})
        EXPECT_EQ(Marks(world).DotAt(p), nullptr) << p.X << "," << p.Y;
}
