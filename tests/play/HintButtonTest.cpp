#include "play/ScenePlayer.h"

#include <gtest/gtest.h>

namespace Vantor::Quiltor {
namespace {

using HintWorld = Testing::ScenePlayer;

TEST(HintButton, SelectsAFigureAndMarksWhereItBelongsUntilTheNextDrop) {
    HintWorld world(1);
    ASSERT_NE(world.hint, nullptr);
    ASSERT_NE(world.hintButton, nullptr);

    world.Tap(*world.hintButton);
    const Hint shown = world.hint->CurrentHint();
    ASSERT_EQ(shown.Kind, Hint::Kinds::Place);
    EXPECT_EQ(world.parts->inputHandler->SelectedFigureIndex(), shown.FigureIndex);
    ASSERT_EQ(world.hint->MarkCount(), shown.Cells.size());

    // The marks sit on the hinted cells in the figure's colour, and pulse.
    const Engine::Color colour = world.Pool()
                                     .FigurePoolElements()[shown.FigureIndex]
                                     .Figure()
                                     ->FigureElements()[0]
                                     ->Sprite()
                                     ->Color();
    const auto marks = world.hint->GetNode().Children();
    ASSERT_EQ(marks.size(), shown.Cells.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Engine::Vector3 centre =
            world.View().GetWorldPositionByCorePosition(shown.Cells[i]).first;
        EXPECT_NEAR(marks[i]->Position().x, centre.x, 1e-4f);
        EXPECT_NEAR(marks[i]->Position().y, centre.y, 1e-4f);
        const Engine::Color c = marks[i]->GetComponent<Engine::SpriteRenderer>()->GetColor();
        EXPECT_EQ(c.r, colour.r);
        EXPECT_EQ(c.g, colour.g);
        EXPECT_EQ(c.b, colour.b);
    }
    const float before = marks[0]->GetComponent<Engine::SpriteRenderer>()->GetColor().a;
    // Each mark is ringed, which no placed figure is, and the ring pulses too.
    const auto rim = [&] {
        return marks[0]->FindChild("Hint rim")->GetComponent<Engine::SpriteRenderer>();
    };
    ASSERT_NE(marks[0]->FindChild("Hint rim"), nullptr);
    const float rimBefore = rim()->GetColor().a;
    world.Run("frames 12\n");
    EXPECT_NE(marks[0]->GetComponent<Engine::SpriteRenderer>()->GetColor().a, before);
    EXPECT_NE(rim()->GetColor().a, rimBefore);

    // Following it places the figure, and the drop takes the marks away.
    world.Place(shown.FigureIndex, shown.Rotations, shown.Anchor);
    EXPECT_TRUE(world.Pool().FigurePoolElements()[shown.FigureIndex].Placed());
    EXPECT_EQ(world.hint->MarkCount(), 0u);
    EXPECT_TRUE(world.hint->GetNode().Children().empty());
    EXPECT_EQ(world.hint->CurrentHint().Kind, Hint::Kinds::None);
}

TEST(HintButton, FlashesAMisplacedFigureThatBlocks) {
    HintWorld world(1);
    const auto solution = world.SolutionFromHere();
    ASSERT_TRUE(solution);
    // Drop figure 0 as it lies, on the first cell where it fits that is not
    // where the solution wants it, and where nothing solves the rest.
    const FigurePlacement& right = solution->Placements[0];
    const FigurePtr figure = world.Pool().FigurePoolElements()[0].Figure();
    std::optional<Position> wrong;
    for (int y = 0; y < world.Board().SizeY() && !wrong; ++y)
        for (int x = 0; x < world.Board().SizeX() && !wrong; ++x) {
            if (!world.Board().CanSpawn(figure, {x, y}) ||
                (right.Rotations == 0 && right.Anchor == Position{x, y}))
                continue;
            world.Board().TrySpawn(figure, {x, y});
            world.Pool().FigurePoolElements()[0].SetPlaced(true);
            if (!world.SolutionFromHere())
                wrong = Position{x, y};
            world.Board().DeleteFigure(figure);
            world.Pool().FigurePoolElements()[0].SetPlaced(false);
        }
    ASSERT_TRUE(wrong);
    world.Place(0, 0, *wrong);
    ASSERT_TRUE(world.Pool().FigurePoolElements()[0].Placed());

    world.Tap(*world.hintButton);
    const Hint shown = world.hint->CurrentHint();
    ASSERT_EQ(shown.Kind, Hint::Kinds::Lift);
    EXPECT_EQ(shown.FigureIndex, 0);
    ASSERT_EQ(world.hint->MarkCount(), figure->FigureElements().size());
    for (Engine::Node* mark : world.hint->GetNode().Children()) {
        // In front of the figure on the board, behind a carried one.
        EXPECT_LT(mark->Position().z, 0.0f);
        EXPECT_GT(mark->Position().z, -1.0f);
    }
    for (const Position cell : shown.Cells)
        EXPECT_EQ(world.Board().Item(cell.X, cell.Y)->PlacedFigure(), figure);
}

TEST(HintButton, EachHintCostsAnAttemptInTheGrade) {
    // Played through with every figure at its first drop, the level earns
    // Perfect; one hint on the way makes it n / (n + 1) and so Excellent.
    for (const int hints : {0, 1}) {
        HintWorld world(1);
        if (hints == 1) {
            world.Tap(*world.hintButton);
            ASSERT_EQ(world.hint->CurrentHint().Kind, Hint::Kinds::Place);
        }
        const auto solution = world.SolutionFromHere();
        ASSERT_TRUE(solution);
        for (const FigurePlacement& p : solution->Placements) {
            world.Select(p.FigureIndex);
            world.Place(p.FigureIndex, p.Rotations, p.Anchor);
            ASSERT_TRUE(world.Pool().FigurePoolElements()[p.FigureIndex].Placed()) << hints;
        }
        const int n = static_cast<int>(solution->Placements.size());
        EXPECT_EQ(world.StoredGrade(1), hints == 0 ? 3 : (n / float(n + 1) > 0.65f ? 2 : 1))
            << n << " figures, " << hints << " hints";
        EXPECT_EQ(world.hint->MarkCount(), 0u);
    }
}

} // namespace
} // namespace Vantor::Quiltor
