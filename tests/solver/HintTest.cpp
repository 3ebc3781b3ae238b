#include "solver/Hint.h"
#include "model/ModelFixtures.h"
#include "solver/SolverFixtures.h"

#include <gtest/gtest.h>

namespace Vantor::Quiltor {
namespace {

using Testing::Square;

OpenedLevel Corridor(int length, int dominoes) {
    OpenedLevel level;
    level.Mode = GameMode::Square;
    level.Board = std::make_shared<GameBoard>(Testing::Cells({std::string(length, '.')}));
    std::vector<FigurePtr> figures;
    for (int i = 0; i < dominoes; ++i)
        figures.push_back(Square({{0, 0}, {1, 0}}));
    level.Pool = std::make_shared<FigurePool>(figures);
    return level;
}

void Drop(const OpenedLevel& level, int index, Position anchor) {
    ASSERT_TRUE(level.Board->TrySpawn(level.Pool->FigurePoolElements()[index].Figure(), anchor));
    level.Pool->SetPlacedStatus(index, true);
}

Hint HintFor(const OpenedLevel& level, int preferred = -1) {
    return FindHint(*level.Board, level.Pool->FigurePoolElements(), level.Mode, preferred);
}

// Does what a place hint says: the presses, then the drop on the anchor.
void Follow(const OpenedLevel& level, const Hint& hint) {
    ASSERT_EQ(hint.Kind, Hint::Kinds::Place);
    const int index = hint.FigureIndex;
    for (int i = 0; i < std::abs(hint.Rotations); ++i)
        level.Pool->ReplaceFigure(RotateFigure(*level.Pool->FigurePoolElements()[index].Figure(),
                                               level.Mode, hint.Rotations),
                                  index);
    Drop(level, index, hint.Anchor);
    for (std::size_t e = 0; e < hint.Cells.size(); ++e)
        EXPECT_EQ(level.Board->Item(hint.Cells[e].X, hint.Cells[e].Y)->PlacedFigure(),
                  level.Pool->FigurePoolElements()[index].Figure());
}

TEST(Hint, FollowingHintsOneByOneSolvesTheLevel) {
    for (const int generated : {3, 150, 420, 777}) {
        Level description;
        description.BuildRandom(generated);
        const OpenedLevel level = OpenLevel(description);
        const std::size_t figures = level.Pool->FigurePoolElements().size();
        for (std::size_t step = 0; step < figures; ++step) {
            const Hint hint = HintFor(level);
            // Lowest unplaced index first, each hint exactly one figure.
            EXPECT_EQ(hint.FigureIndex, static_cast<int>(step));
            Follow(level, hint);
        }
        EXPECT_EQ(HintFor(level).Kind, Hint::Kinds::None) << generated;
    }
}

TEST(Hint, PrefersTheGivenFigureWhileItIsUnplaced) {
    const OpenedLevel level = Corridor(6, 3);
    EXPECT_EQ(HintFor(level, 2).FigureIndex, 2);
    Drop(level, 2, {4, 0});
    const Hint next = HintFor(level, 2);
    EXPECT_EQ(next.FigureIndex, 0);
    EXPECT_EQ(next.Kind, Hint::Kinds::Place);
}

TEST(Hint, NamesTheMisplacedFigureThatBlocks) {
    // In a corridor of six, the domino at cells 3-4 strands cells 2 and 5,
    // while the one at 0-1 is where a solution has it.
    const OpenedLevel level = Corridor(6, 3);
    Drop(level, 0, {0, 0});
    Drop(level, 1, {3, 0});
    const Hint hint = HintFor(level);
    EXPECT_EQ(hint.Kind, Hint::Kinds::Lift);
    EXPECT_EQ(hint.FigureIndex, 1);
    EXPECT_EQ(hint.Cells, (std::vector<Position>{{3, 0}, {4, 0}}));

    // Once it is lifted, the hints lead to the end.
    level.Board->DeleteFigure(level.Pool->FigurePoolElements()[1].Figure());
    level.Pool->SetPlacedStatus(1, false);
    Follow(level, HintFor(level));
    Follow(level, HintFor(level));
    EXPECT_EQ(HintFor(level).Kind, Hint::Kinds::None);
}

TEST(Hint, NamesOneOfTwoFiguresThatBlockOnlyTogether) {
    // Corridor of eight: dominoes at 1-2 and 5-6 strand cells 0 and 7.
    // Lifting either alone still strands the other end.
    const OpenedLevel level = Corridor(8, 4);
    Drop(level, 0, {1, 0});
    Drop(level, 1, {5, 0});
    const Hint hint = HintFor(level);
    ASSERT_EQ(hint.Kind, Hint::Kinds::Lift);
    ASSERT_TRUE(hint.FigureIndex == 0 || hint.FigureIndex == 1) << hint.FigureIndex;
    const int start = hint.FigureIndex == 0 ? 1 : 5;
    EXPECT_EQ(hint.Cells, (std::vector<Position>{{start, 0}, {start + 1, 0}}));
}

} // namespace
} // namespace Vantor::Quiltor
