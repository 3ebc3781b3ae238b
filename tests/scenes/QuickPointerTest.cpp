// The play scene under the quick pointer input a real mouse or touchpad gives:
// a click whose press and release arrive in one frame, a flick out of the pool,
// a tap on a figure already on the board.

#include "PlayWorld.h"

#include "engine/scene/Node.h"
#include "input/InputHandler.h"
#include "input/Spawner.h"
#include "input/SpawnerArgs.h"
#include "model/FigurePoolElement.h"
#include "model/ICell.h"
#include "solver/BoardSolver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Vantor::Quiltor;
using Testing::PlayWorld;

namespace {

// A generated square level with at least three figures.
int SquareLevel() {
    for (int n = 0; n < 200; ++n) {
        Level level;
        level.BuildRandom(n);
        if (EffectiveGameMode(level.GameMode) == GameMode::Square && level.FigureCount >= 3)
            return n + 1;
    }
    return 0;
}

std::string Point(Engine::Vector2 p) {
    return Testing::PlaySceneRig::Point(p);
}

// The play scene in the default window's 540 x 960.
struct QuickWorld : Testing::PlaySceneRig {
    QuickWorld() : PlaySceneRig(SquareLevel(), 540, 960) {
        parts->inputHandler->Drop().Subscribe(&drops,
                                              [this](const void*, SpawnerArgs&) { ++drops; });
    }
    int drops = 0;

    const Spawner& CurrentSpawner() const {
        return static_cast<const Spawner&>(*parts->inputHandler->CurrentSpawner());
    }
    bool Placed(int i) const { return Pool().FigurePoolElements()[i].Placed(); }
    // Where figure i is drawn, in screen pixels.
    Engine::Vector2 FigureOnScreen(int i) const {
        return parts->camera->WorldToScreenPoint(View().FigureNode(i)->Position()).XY();
    }
    bool InItsSlot(int i) const {
        return Engine::Vector2::Distance(FigureOnScreen(i), SlotCentre(i)) < 2.0f;
    }
    Engine::Vector2 CellPoint(Position p) const {
        return parts->camera->WorldToScreenPoint(View().GetWorldPositionByCorePosition(p).first)
            .XY();
    }
    // The first figure the solver places, turned and carried onto its cell.
    FigurePlacement PlaceFirst() {
        const auto solution =
            BoardSolver(Board(), Pool().FigurePoolElements(), GameMode::Square).Solve();
        EXPECT_TRUE(solution.has_value());
        const FigurePlacement step = solution->Placements.front();
        std::string turns = PlayWorld::Tap(SlotCentre(step.FigureIndex));
        const Engine::Button& rotate =
            step.Rotations > 0 ? *parts->rotateLeftButton : *parts->rotateRightButton;
        for (int r = 0; r < std::abs(step.Rotations); ++r)
            turns += PlayWorld::Tap(Centre(rotate));
        Run(turns);
        const Engine::Vector2 release = ReleasePointFor(step.FigureIndex, step.Anchor);
        const Engine::Vector2 slot = SlotCentre(step.FigureIndex);
        Run("down " + Point(slot) + "\nframes 40\nmove " + Point(release) +
            " 10\nframes 2\nup\nframes 1\n");
        EXPECT_TRUE(Placed(step.FigureIndex));
        return step;
    }
};

} // namespace

// A click whose press and release come in one poll selects the figure and
// leaves it in its slot: later pointer moves with the button up carry nothing,
// and the next click does not drop it on the board.
TEST(QuickPointer, APressAndReleaseInOneFrameOnAPoolFigureIsATap) {
    QuickWorld world;
    const Engine::Vector2 slot = world.SlotCentre(1);
    world.Run("tap " + Point(slot) + "\nframes 2\n");
    EXPECT_EQ(world.parts->inputHandler->SelectedFigureIndex(), 1);
    EXPECT_EQ(world.CurrentSpawner().Statement(), SpawnerStatements::idle);

    const Engine::Vector2 board{270.0f, 600.0f};
    world.Run("move " + Point(board) + " 40\nframes 10\n");
    EXPECT_EQ(world.CurrentSpawner().Statement(), SpawnerStatements::idle);
    EXPECT_TRUE(world.InItsSlot(1));
    world.Run("tap " + Point(board) + "\nframes 2\n");
    EXPECT_FALSE(world.Placed(1));
    EXPECT_TRUE(world.InItsSlot(1));
    EXPECT_EQ(world.drops, 0);
}

// Pressed on its slot and flicked 400 px up within 4 to 12 frames, the figure
// comes along, though the pointer has left the strip when a frame first sees it
// beyond the threshold.
TEST(QuickPointer, AQuickFlickOutOfThePoolCarriesTheFigurePressed) {
    for (int frames = 4; frames <= 12; ++frames) {
        QuickWorld world;
        const Engine::Vector2 slot = world.SlotCentre(0);
        const Engine::Vector2 to = slot + Engine::Vector2{0.0f, 400.0f};
        world.Run("down " + Point(slot) + "\nmove " + Point(to) + " " + std::to_string(frames) +
                  "\nframes 3\n");
        EXPECT_EQ(world.CurrentSpawner().Statement(), SpawnerStatements::dragging)
            << frames << " frames";
        EXPECT_EQ(world.CurrentSpawner().SelectedFigureIndex(), 0) << frames << " frames";
        EXPECT_GT(Engine::Vector2::Distance(world.FigureOnScreen(0), slot), 300.0f)
            << frames << " frames";
    }
}

// A tap on a placed figure takes it off the board into its slot, whether the
// release comes a few frames later or in the same frame; a drag still moves it.
TEST(QuickPointer, ATapOnAPlacedFigureTakesItOffTheBoard) {
    for (const char* release : {"frames 5\nup\n", ""}) {
        SCOPED_TRACE(*release ? "released after five frames" : "released in the same frame");
        QuickWorld world;
        const FigurePlacement step = world.PlaceFirst();
        const int i = step.FigureIndex;
        const Engine::Vector2 cell = world.CellPoint(step.Anchor);
        const int drops = world.drops;
        // Twenty frames: the glide back to the slot is eased.
        world.Run(std::string(*release ? "down " : "tap ") + Point(cell) + "\n" + release +
                  "frames 20\n");
        EXPECT_FALSE(world.Placed(i));
        EXPECT_EQ(world.Board().Item(step.Anchor.X, step.Anchor.Y)->PlacedFigure(), nullptr);
        EXPECT_TRUE(world.InItsSlot(i));
        EXPECT_EQ(world.parts->inputHandler->SelectedFigureIndex(), i);
        EXPECT_EQ(world.drops, drops + 1);
    }

    // Carried away and back so that it lands where it was, it stays: a real
    // drag as before.
    QuickWorld world;
    const FigurePlacement step = world.PlaceFirst();
    const Engine::Vector2 cell = world.CellPoint(step.Anchor);
    const Engine::Vector2 back = world.ReleasePointFor(step.FigureIndex, step.Anchor);
    world.Run("down " + Point(cell) + "\nmove " + Point(back) + " 10\nframes 30\nup\nframes 2\n");
    EXPECT_TRUE(world.Placed(step.FigureIndex));
    EXPECT_NE(world.Board().Item(step.Anchor.X, step.Anchor.Y)->PlacedFigure(), nullptr);
}
