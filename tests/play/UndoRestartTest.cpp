#include "play/ScenePlayer.h"

#include "engine/ui/Text.h"
#include "model/IFigure.h"
#include "play/RestartButton.h"
#include "play/core/ILevelResult.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace Vantor::Quiltor {
namespace {

using Testing::ScenePlayer;

// What undo must bring back: every slot's figure object, place and cell.
using Slots = std::vector<std::tuple<FigurePtr, bool, Position>>;

Slots SlotsOf(const IFigurePool& pool) {
    Slots slots;
    for (const FigurePoolElement& e : pool.FigurePoolElements())
        slots.emplace_back(e.Figure(), e.Placed(),
                           e.Placed() ? e.PlacedCorePosition() : Position{});
    return slots;
}

// The cells the board holds for each figure, to see the board follow the pool.
std::vector<std::vector<Position>> BoardCells(const ScenePlayer& world) {
    std::vector<std::vector<Position>> cells(world.Pool().FigurePoolElements().size());
    for (int x = 0; x < world.Board().SizeX(); ++x)
        for (int y = 0; y < world.Board().SizeY(); ++y)
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (world.Board().Item(x, y)->PlacedFigure() ==
                    world.Pool().FigurePoolElements()[i].Figure())
                    cells[i].emplace_back(x, y);
    return cells;
}

struct UndoWorld : ScenePlayer {
    using ScenePlayer::ScenePlayer;

    Engine::Vector2 CellOnScreen(Position cell) const {
        return parts->camera->WorldToScreenPoint(View().GetWorldPositionByCorePosition(cell).first)
            .XY();
    }
    // Picks a placed figure up by one of its cells and lets it go at `to`.
    void DragFromBoard(int figureIndex, Engine::Vector2 to) {
        const Position anchor = Pool().FigurePoolElements()[figureIndex].PlacedCorePosition();
        const Engine::Vector2 from = CellOnScreen(anchor);
        Run("down " + Point(from) + "\nmove " + Point(from + Engine::Vector2{0.0f, 70.0f}) +
            " 1\nmove " + Point(to) + " 10\nframes 2\nup\nframes 1\n");
    }
    int Attempts() const { return parts->game->Grading()->Attempts(); }
    void PressUndo() { Tap(*parts->undoButton); }
};

// A placement with its turns, a move on the board, a lift back into the pool
// and a turn in the pool are taken back one press at a time, newest first,
// down to the level's start; a press with nothing left does nothing. The
// attempts stay counted.
TEST(Undo, TakesBackDropsAndTurnsOneAtATimeToTheLevelStart) {
    UndoWorld world(1);
    EXPECT_FALSE(world.parts->undoButton->Interactable());
    std::vector<Slots> seen{SlotsOf(world.Pool())};
    const auto solution = world.SolutionFromHere();
    ASSERT_TRUE(solution);
    const FigurePlacement first = solution->Placements[0];
    const int a = first.FigureIndex;
    world.Select(a);
    for (int r = 0; r < std::abs(first.Rotations); ++r) {
        world.Tap(first.Rotations > 0 ? *world.parts->rotateLeftButton
                                      : *world.parts->rotateRightButton);
        seen.push_back(SlotsOf(world.Pool()));
    }
    world.Place(a, 0, first.Anchor);
    ASSERT_TRUE(world.Pool().FigurePoolElements()[a].Placed());
    seen.push_back(SlotsOf(world.Pool()));

    // Somewhere else it fits on the board.
    const FigurePtr figure = world.Pool().FigurePoolElements()[a].Figure();
    std::optional<Position> elsewhere;
    for (int x = 0; x < world.Board().SizeX() && !elsewhere; ++x)
        for (int y = 0; y < world.Board().SizeY() && !elsewhere; ++y)
            if (Position{x, y} != first.Anchor && world.Board().CanSpawn(figure, {x, y}))
                elsewhere = Position{x, y};
    ASSERT_TRUE(elsewhere);
    world.DragFromBoard(a, world.ReleasePointFor(a, *elsewhere));
    ASSERT_EQ(world.Pool().FigurePoolElements()[a].PlacedCorePosition(), *elsewhere);
    seen.push_back(SlotsOf(world.Pool()));

    // Over the top bar: back into the pool.
    world.DragFromBoard(a, {270.0f, 945.0f});
    ASSERT_FALSE(world.Pool().FigurePoolElements()[a].Placed());
    seen.push_back(SlotsOf(world.Pool()));
    world.Tap(*world.parts->rotateLeftButton);
    seen.push_back(SlotsOf(world.Pool()));

    const int attempts = world.Attempts();
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(world.parts->undoButton->Interactable());
    for (std::size_t back = seen.size() - 1; back-- > 0;) {
        world.PressUndo();
        ASSERT_EQ(SlotsOf(world.Pool()), seen[back]) << "undo back to state " << back;
        const auto cells = BoardCells(world);
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(cells[i].size(), std::get<1>(seen[back][i])
                                           ? std::get<0>(seen[back][i])->FigureElements().size()
                                           : 0u)
                << "figure " << i << " at state " << back;
    }
    EXPECT_FALSE(world.parts->game->CanUndo());
    world.PressUndo();
    EXPECT_EQ(SlotsOf(world.Pool()), seen.front());
    // Nothing left to take back: the button shows it is off.
    EXPECT_FALSE(world.parts->undoButton->Interactable());
    EXPECT_EQ(world.Attempts(), attempts);
}

// The keys do what the button does; a drop that changed nothing is no step.
TEST(Undo, BackspaceAndCtrlZTakeBackAndAMissIsNoStep) {
    for (const char* key : {"Backspace", "Ctrl+Z"}) {
        UndoWorld world(1);
        const Slots start = SlotsOf(world.Pool());
        const auto solution = world.SolutionFromHere();
        ASSERT_TRUE(solution);
        const FigurePlacement& p = solution->Placements[0];
        world.Play(p);
        ASSERT_TRUE(world.Pool().FigurePoolElements()[p.FigureIndex].Placed());
        const Slots placed = SlotsOf(world.Pool());
        // A pool figure let go over the top bar stays where it was.
        const int other = solution->Placements[1].FigureIndex;
        const Engine::Vector2 from = world.SlotCentre(other);
        world.Run("down " + ScenePlayer::Point(from) + "\nmove " +
                  ScenePlayer::Point(from + Engine::Vector2{0.0f, 70.0f}) +
                  " 1\nmove 270 945 10\nup\nframes 1\n");
        EXPECT_EQ(world.Attempts(), 2);
        world.Run(std::string("key ") + key + "\nframes 1\n");
        EXPECT_NE(SlotsOf(world.Pool()), placed) << key;
        for (int i = 0; i < std::abs(p.Rotations); ++i)
            world.Run(std::string("key ") + key + "\nframes 1\n");
        EXPECT_EQ(SlotsOf(world.Pool()), start) << key;
    }
}

// Once the last figure is down the level is over: undo takes nothing back.
TEST(Undo, NothingOnceTheLevelIsSolved) {
    UndoWorld world(1);
    const auto solution = world.SolutionFromHere();
    ASSERT_TRUE(solution);
    for (const FigurePlacement& p : solution->Placements) {
        world.Play(p);
    }
    EXPECT_FALSE(world.parts->game->LevelInPlay());
    const Slots solved = SlotsOf(world.Pool());
    world.Run("key Backspace\nframes 1\n");
    world.parts->game->Undo();
    EXPECT_EQ(SlotsOf(world.Pool()), solved);
    world.Run("frames 150\n");
    EXPECT_TRUE(world.parts->winPanelNode->ActiveSelf());
    EXPECT_EQ(world.StoredGrade(1), 3);
}

// With figures down the first press asks and the question lapses; the second
// press in time puts every figure back with the opening turns, and the timer
// and the attempts start again. With none down one press restarts.
TEST(Restart, AsksWhenFiguresArePlacedThenStartsTheLevelAfresh) {
    UndoWorld world(1);
    const auto shapes = [&] {
        std::vector<std::vector<Position>> all;
        for (const FigurePoolElement& e : world.Pool().FigurePoolElements()) {
            all.emplace_back();
            for (const auto& element : e.Figure()->FigureElements())
                all.back().push_back(element->LocalPosition());
        }
        return all;
    };
    const auto opening = shapes();
    const auto solution = world.SolutionFromHere();
    ASSERT_TRUE(solution);
    const FigurePlacement& p = solution->Placements[0];
    world.Play(p);
    world.Run("frames 60\n");
    const Slots placed = SlotsOf(world.Pool());
    RestartButton& restart = *world.parts->restart;
    const Engine::Text& caption =
        *world.parts->restartButton->GetNode().Children().front()->GetComponent<Engine::Text>();

    world.Tap(*world.parts->restartButton);
    EXPECT_TRUE(restart.AwaitingConfirmation());
    EXPECT_EQ(caption.GetText(), RestartButton::ConfirmCaption);
    EXPECT_EQ(SlotsOf(world.Pool()), placed);
    world.Run("frames " + std::to_string(int(RestartButton::ConfirmSeconds * 60) + 2) + "\n");
    EXPECT_FALSE(restart.AwaitingConfirmation());
    EXPECT_EQ(caption.GetText(), RestartButton::Caption);

    world.Tap(*world.parts->restartButton);
    world.Tap(*world.parts->restartButton);
    EXPECT_FALSE(restart.AwaitingConfirmation());
    for (const FigurePoolElement& e : world.Pool().FigurePoolElements())
        EXPECT_FALSE(e.Placed());
    EXPECT_EQ(shapes(), opening);
    EXPECT_EQ(world.Attempts(), 0);
    EXPECT_FALSE(world.parts->game->CanUndo());
    EXPECT_LT(world.parts->timerText->GetText(), "00:00:01");

    // Nothing placed: one press.
    world.Run("frames 90\n");
    world.Tap(*world.parts->restartButton);
    EXPECT_FALSE(restart.AwaitingConfirmation());
    EXPECT_EQ(world.parts->timerText->GetText(), "00:00:00");
    EXPECT_EQ(shapes(), opening);
}

} // namespace
} // namespace Vantor::Quiltor
