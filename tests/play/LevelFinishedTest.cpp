/*
 * Plays whole levels through a rig and checks what follows the last drop: the cells are filled one
 * at a time, then a sound, a screenshot and the win panel come together. Levels are finished
 * either by fixed drags onto known cells or by asking the solver and carrying out its placements.
 * The rig's frames are then stepped, and the checks read what its recording view, win panel and
 * log have collected. Frames have to run after the last drop, since the filling is spread over
 * time.
 */
#include "play/GameRig.h"
#include "solver/BoardSolver.h"

#include <gtest/gtest.h>

#include <map>

namespace Vantor::Quiltor {
namespace {

using Testing::CountOf;
using Testing::GameRig;
using Testing::IndexOf;
using Testing::MakeLevel;

const Engine::Color FillColor(1.0f, 0.8f, 0.2f, 1.0f); // what MakeLevel authors

// Plays every figure by pointer to where the solver puts it: tap its slot,
// press the rotation control as often as needed, carry it there.
void PlaySolution(GameRig& rig) {
    // The board is solved once, before the first drop, so the placements fit together only if each
    // of them is carried out. A failed assertion leaves just this helper; callers notice through
    // their own check that the panel was shown.
    const GameMode mode = EffectiveGameMode(rig.game->Level()->GameMode);
    const auto solution = BoardSolver(rig.Board(), rig.Pool().FigurePoolElements(), mode).Solve();
    ASSERT_TRUE(solution.has_value());
    for (const FigurePlacement& p : solution->Placements) {
        // The sign gives the direction and the size the number of presses: -2 means two presses
        // with -1.
        if (p.Rotations != 0) {
            rig.Tap(rig.view->SlotCenter(p.FigureIndex));
            for (int r = 0; r < std::abs(p.Rotations); ++r)
                rig.inputHandler->Rotate(p.Rotations > 0 ? 1 : -1);
        }
        // Read after the turns, so that the local position below belongs to the figure as it now
        // lies. The anchor is where the first element goes, while the drag names the cell for the
        // figure's origin: anchor (3, 2) with a first element at (1, 0) gives (2, 2).
        const FigurePtr& figure = rig.Pool().FigurePoolElements()[p.FigureIndex].Figure();
        const Position a = figure->FigureElements()[0]->LocalPosition();
        rig.DragFromSlot(p.FigureIndex, {p.Anchor.X - a.X, p.Anchor.Y - a.Y});
    }
}

// Keeps the order of filling and any repeats, so callers can check both.
std::vector<Position> FinishedPositions(const GameRig& rig) {
    std::vector<Position> positions;
    for (const auto& f : rig.view->finished)
        positions.push_back(f.position);
    return positions;
}

TEST(LevelFinishedTiming, TwentyCellsFillOneEveryTenthOfASecondThenThePanelOpens) {
    // 128 frames a second: a wait of 0.1 s is over after 13 frames (0.1016 s).
    GameRig rig({MakeLevel("Row", {"1122334455", "1122334455"})}, 1, 1.0f / 128);
    // The last drop's frame ends with the first cell.
    for (int i = 0; i < 5; ++i)
        rig.DragFromSlot(i, {2 * i, 0});

    // The first cell is already filled here, so the frames counted below start from it.
    ASSERT_EQ(rig.view->finished.size(), 1u);
    EXPECT_FALSE(rig.buttonSettings->ActiveSelf());
    std::vector<int> cellFrames;
    int panelFrame = -1;
    for (int frame = 1; frame <= 300 && panelFrame < 0; ++frame) {
        const std::size_t before = rig.view->finished.size();
        rig.host.Step();
        if (rig.view->finished.size() > before)
            cellFrames.push_back(frame);
        if (!rig.winPanel->shown.empty())
            panelFrame = frame;
        else
            EXPECT_FALSE(rig.buttonSettings->ActiveSelf()) << frame;
    }
    // Each wait starts anew at its cell and the overshoot is not carried on: cell 6 comes at frame
    // 78, where a running total of 0.6 s would give 77. The panel takes one more wait after the
    // twentieth cell, 260 frames in all.
    std::vector<int> expected;
    for (int j = 1; j < 20; ++j)
        expected.push_back(13 * j);
    EXPECT_EQ(cellFrames, expected);
    EXPECT_EQ(panelFrame, 13 * 20) << "a little over two seconds after the last drop";
    EXPECT_TRUE(rig.buttonSettings->ActiveSelf());

    // The sound, the picture and the panel come together after the last cell.
    const int filling = IndexOf(rig.log, "sound filling");
    // The entry before this one is read next, so the sound must not be the first in the log.
    ASSERT_GT(filling, 0);
    EXPECT_EQ(rig.log[filling - 1],
              "view Finished " + Testing::RecordingView::Text(rig.view->finished.back().position));
    EXPECT_EQ(rig.log[filling + 1], "view Screenshot");
    EXPECT_EQ(rig.log[filling + 2], "panel show");
    const auto& shown = rig.winPanel->shown.front();
    EXPECT_EQ(shown.resultTime, rig.timer->Value());
    EXPECT_EQ(shown.resultGrade, LevelResultGrade::Perfect);
    EXPECT_EQ(shown.size, Testing::RecordingView::ScreenshotSize);
    EXPECT_TRUE(shown.showButtonNext);
}

TEST(LevelFinishedCells, EveryPlayableCellOnceInAShuffledOrderInTheFillColour) {
    // Rows are written from the top, with y counted from the bottom: the # is cell (2, 2) and the
    // dot is (1, 0). Each drag names the lower left corner of the figure's bounding box.
    GameRig rig({MakeLevel("Holes", {"11#2", "1122", "3.44"})});
    rig.DragFromSlot(0, {0, 1});
    rig.DragFromSlot(1, {2, 1});
    rig.DragFromSlot(2, {0, 0});
    rig.DragFromSlot(3, {2, 0});
    rig.host.RunFrames(200);
    ASSERT_EQ(rig.winPanel->shown.size(), 1u);

    // Walls and holes are never touched; authored levels fill in one colour.
    std::vector<Position> cells = FinishedPositions(rig);
    // Sorting takes the shuffle out; a cell filled twice would still make the list too long to
    // match.
    std::sort(cells.begin(), cells.end(),
              [](Position a, Position b) { return std::pair(a.X, a.Y) < std::pair(b.X, b.Y); });
    const std::vector<Position> playable = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2},
                                            {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}};
    EXPECT_EQ(cells, playable);
    for (const auto& f : rig.view->finished)
        EXPECT_EQ(f.color, FillColor);
}

TEST(LevelFinishedCells, TheOrderChangesFromPlayToPlay) {
    std::set<std::vector<std::pair<int, int>>> orders;
    for (int play = 0; play < 3; ++play) {
        GameRig rig({MakeLevel("Row", {"1122334455", "1122334455"})});
        for (int i = 0; i < 5; ++i)
            rig.DragFromSlot(i, {2 * i, 0});
        rig.host.RunFrames(200);
        std::vector<std::pair<int, int>> order;
        for (Position p : FinishedPositions(rig))
            order.push_back({p.X, p.Y});
        // Makes sure that complete orders are compared, not ones cut short.
        ASSERT_EQ(order.size(), 20u);
        orders.insert(order);
    }
    // Three equal orders of twenty cells would be a one in 10^36 chance.
    EXPECT_GT(orders.size(), 1u);
}

// A generated level on squares with four figures, as the list holds it.
int GeneratedSquareLevelWithFourFigures() {
    Engine::MemoryPreferences scratch;
    const LevelsList list({MakeLevel("Blocks", {"11", "11"})}, scratch);
    // Ids count from 1 and the authored level is 1, so the search starts at 2. It ends only at a
    // match, so the list must hold one.
    for (int id = 2;; ++id) {
        const auto level = list[id - 1];
        if (level->isGenerated && level->FigureCount == 4 &&
            EffectiveGameMode(level->GameMode) == GameMode::Square)
            return id;
    }
}

// For figure i of four, with k = (i + 1) / 4, the colours are red 0.75k, green 0.55k and blue 1/2
// + k/3. Index 1 has k = 1/2 and so 3/8, 11/40 and 2/3.
TEST(LevelFinishedCells, AGeneratedLevelShowsEachFigureInAColourOfItsOwn) {
    // By pool index, lighter for higher indexes.
    const Engine::Color worked[] = {{3.0f / 16, 11.0f / 80, 7.0f / 12, 1.0f},
                                    {3.0f / 8, 11.0f / 40, 2.0f / 3, 1.0f},
                                    {9.0f / 16, 33.0f / 80, 3.0f / 4, 1.0f},
                                    {3.0f / 4, 11.0f / 20, 5.0f / 6, 1.0f}};
    GameRig rig({MakeLevel("Blocks", {"11", "11"})}, GeneratedSquareLevelWithFourFigures());
    PlaySolution(rig);
    rig.host.RunFrames(300);
    ASSERT_EQ(rig.winPanel->shown.size(), 1u);

    // Each cell is filled first and then given its figure's colour.
    std::map<std::pair<int, int>, Engine::Color> last;
    // Later entries overwrite earlier ones, which leaves the colour each cell ends with.
    for (const auto& f : rig.view->finished)
        last[{f.position.X, f.position.Y}] = f.color;
    const auto& elements = rig.Pool().FigurePoolElements();
    int covered = 0;
    for (const auto& [xy, color] : last) {
        const FigurePtr placed = rig.Board().Item(xy.first, xy.second)->PlacedFigure();
        // A cell that no figure covers keeps the plain fill colour.
        if (placed == nullptr) {
            EXPECT_EQ(color, rig.game->Level()->WinFillColor);
            continue;
        }
        ++covered;
        // Matched by pointer, as the board holds the pool's own figures; the position found picks
        // the expected colour.
        const auto i =
            std::find_if(elements.begin(), elements.end(),
                         [&](const FigurePoolElement& e) { return e.Figure() == placed; }) -
            elements.begin();
        EXPECT_NEAR(color.r, worked[i].r, 1e-6f);
        EXPECT_NEAR(color.g, worked[i].g, 1e-6f);
        EXPECT_NEAR(color.b, worked[i].b, 1e-6f);
        EXPECT_EQ(color.a, 1.0f);
    }
    // Without a covered cell the colour checks above would pass without testing anything.
    EXPECT_GT(covered, 0);
}

TEST(LevelFinishedPanel, OffersTheNextLevelOnEveryLevelButTheLast) {
    Engine::MemoryPreferences scratch;
    // Ids count from 1, so the count is also the id of the last level.
    const int last = LevelsList({MakeLevel("Blocks", {"11", "11"})}, scratch).Count();
    const struct {
        int id;
        bool showButtonNext;
    } cases[] = {{1, true}, {last, false}};
    for (const auto& c : cases) {
        GameRig rig({MakeLevel("Blocks", {"11", "11"})}, c.id);
        PlaySolution(rig);
        rig.host.RunFrames(600);
        ASSERT_EQ(rig.winPanel->shown.size(), 1u) << c.id;
        EXPECT_EQ(rig.winPanel->shown.front().showButtonNext, c.showButtonNext) << c.id;
    }
}

} // namespace
} // namespace Vantor::Quiltor
