#include "play/GameRig.h"

#include "model/FigurePool.h"
#include "play/core/FigureRotation.h"
#include "play/core/LevelSetup.h"

#include <gtest/gtest.h>

namespace Vantor::Quiltor {
namespace {

using Testing::CountOf;
using Testing::GameRig;
using Testing::IndexOf;
using Testing::MakeLevel;
using Testing::Shape;
using Testing::Turned;
using Log = std::vector<std::string>;

// Four figures: a 2 x 2 block (pool index 0) and three single cells around a
// wall (2, 2) and a hole (1, 0). None of them changes shape when turned.
std::shared_ptr<const Level> Blocks() {
    return MakeLevel("Blocks", {"11#", "112", "3.4"});
}
// Four L shapes filling a 4 x 3 board.
std::shared_ptr<const Level> Ells() {
    return MakeLevel("Ells", {"2244", "1243", "1133"});
}
// Five 2 x 2 blocks in a row: twenty playable cells.
std::shared_ptr<const Level> Row() {
    return MakeLevel("Row", {"1122334455", "1122334455"});
}

void Solve(GameRig& rig) {
    rig.DragFromSlot(0, {0, 1});
    rig.DragFromSlot(1, {2, 1});
    rig.DragFromSlot(2, {0, 0});
    rig.DragFromSlot(3, {2, 0});
}

TEST(GameStart, PlaysTheListEntryBeforeTheCurrentIdOnItsGridKind) {
    auto odd = std::make_shared<Level>(*Blocks());
    odd->Name = "Odd";
    odd->GameMode = static_cast<GameMode>(7);
    const struct {
        int currentLevelId;
        std::string name;
    } cases[] = {{1, "Blocks"}, {4, "Odd"}};
    for (const auto& c : cases) {
        GameRig rig({Blocks(), odd}, c.currentLevelId);
        EXPECT_EQ(rig.game->Level()->Name, c.name);
        EXPECT_EQ(rig.viewModes, (std::vector<GameMode>{GameMode::Square})) << c.name;
        EXPECT_EQ(rig.Board().SizeX(), 3);
        EXPECT_EQ(rig.Pool().FigurePoolElements().size(), 4u);
        // The builder too is the square one: its figures turn by quarter turns.
        EXPECT_EQ(rig.Pool().FigurePoolElements()[0].Figure()->RotationAngle(), 90.0f) << c.name;
        EXPECT_EQ(rig.log.front(), "view Visualize");
    }
}

TEST(GameStart, TheShuffleTurnsTheFirstFiguresThreeFourAndTwoTimesBeforeTheFirstDrawing) {
    // Three of the Ells: with no fourth figure the turns heard are exactly the
    // shuffle's, which the shapes alone cannot tell for the four that end where they began.
    const auto level = MakeLevel("ThreeElls", {"22..", "12.3", "1133"});
    GameRig rig({level});
    const std::set<std::pair<int, int>> built[] = {
        {{0, 0}, {1, 0}, {0, 1}}, {{1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}};
    const int turns[] = {3, 4, 2};
    ASSERT_EQ(rig.Pool().FigurePoolElements().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Shape(*rig.Pool().FigurePoolElements()[i].Figure()), Turned(built[i], turns[i]))
            << i;
    const OpenedLevel cut = OpenLevel(*level, PoolStart::AsCut);
    int heard[3] = {};
    ShufflePool(*cut.Pool, cut.Mode, PoolShuffleSeed, [&](int i) { ++heard[i]; });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(heard[i], turns[i]) << i;
    // Drawn once, already turned: no turn of the shuffle redraws anything.
    EXPECT_EQ(CountOf(rig.log, "view Visualize"), 1);
    EXPECT_EQ(IndexOf(rig.log, "view Visualize"), 0);
    for (const std::string& entry : rig.log)
        EXPECT_EQ(entry.find("view VisualizeFigureRenew"), std::string::npos) << entry;
    EXPECT_EQ(CountOf(rig.log, "view VisualizeRenew"), 0);
}

void RequestRotation(GameRig& rig, int figureIndex, int direction) {
    RotationArgs e(figureIndex, direction);
    rig.inputHandler->RotateFigure().Raise(rig.inputHandler, e);
}

TEST(GameRotate, TurnsAPoolFigureOneStepAndZeroCountsAsPositive) {
    GameRig rig({Ells()});
    auto shape = [&] { return Shape(*rig.Pool().FigurePoolElements()[0].Figure()); };
    const auto start = shape();
    const int renews = CountOf(rig.log, "view VisualizeFigureRenew 0");
    RequestRotation(rig, 0, 1);
    EXPECT_EQ(shape(), Turned(start, 1));
    RequestRotation(rig, 0, 0);
    EXPECT_EQ(shape(), Turned(start, 2));
    RequestRotation(rig, 0, -5);
    EXPECT_EQ(shape(), Turned(start, 1));
    EXPECT_EQ(CountOf(rig.log, "view VisualizeFigureRenew 0"), renews + 3);
}

TEST(GameRotate, AFigureOnTheBoardIsNeitherTurnedNorRedrawn) {
    GameRig rig({Blocks()});
    rig.DragFromSlot(1, {2, 1});
    ASSERT_TRUE(rig.Pool().FigurePoolElements()[1].Placed());
    const FigurePtr before = rig.Pool().FigurePoolElements()[1].Figure();
    const std::size_t mark = rig.log.size();
    RequestRotation(rig, 1, 1);
    EXPECT_EQ(rig.Pool().FigurePoolElements()[1].Figure(), before);
    EXPECT_TRUE(rig.LogSince(mark).empty());
}

TEST(GameDrag, PreviewsOnlyWhereTheFigureWouldFit) {
    GameRig rig({Blocks()});
    rig.Press(rig.view->SlotCenter(1));
    rig.Move(rig.view->SlotCenter(1) + Engine::Vector2{60, 0});
    std::size_t mark = rig.log.size();
    rig.Move(rig.PointerFor(1, {2, 1}));
    EXPECT_EQ(rig.LogSince(mark), (Log{"view Drag 1", "view ClearPreview", "view Preview 2,1"}));
    mark = rig.log.size();
    rig.Move(rig.PointerFor(1, {2, 2})); // the wall
    EXPECT_EQ(rig.LogSince(mark), (Log{"view Drag 1", "view ClearPreview"}));
}

TEST(GameDrop, AMisfitCountsAnAttemptReturnsTheFigureAndFreesItsCells) {
    GameRig rig({Blocks()});
    rig.DragFromSlot(1, {2, 1});
    EXPECT_EQ(rig.Board().Item(2, 1)->PlacedFigure(), rig.Pool().FigurePoolElements()[1].Figure());
    EXPECT_LT(IndexOf(rig.log, "view ToBoard 1 at 2,1"), IndexOf(rig.log, "sound placed"));

    // From the board onto the wall.
    std::size_t mark = rig.log.size();
    rig.DragFromBoard({2, 1}, 1, {2, 2});
    const Log misfit = rig.LogSince(mark);
    const auto at = [&](const std::string& entry) { return IndexOf(misfit, entry); };
    ASSERT_GE(at("view ToPool 1"), 0);
    // The pool takes it back first, and that selects it.
    ASSERT_GE(at("view Select 1"), 0);
    EXPECT_LT(at("view Select 1"), at("view ToPool 1"));
    EXPECT_LT(at("view ToPool 1"), at("sound impossible"));
    EXPECT_EQ(misfit.back(), "view ClearPreview");
    EXPECT_EQ(CountOf(misfit, "sound placed"), 0);
    EXPECT_EQ(rig.Board().Item(2, 1)->PlacedFigure(), nullptr);
    const FigurePoolElement& element = rig.Pool().FigurePoolElements()[1];
    EXPECT_FALSE(element.Placed());
    EXPECT_EQ(element.PlacedCorePosition(), Position(2, 1)) << "kept from the placement";

    // From the pool back onto the pool strip.
    mark = rig.log.size();
    rig.DragBackToPool(2);
    EXPECT_EQ(CountOf(rig.LogSince(mark), "sound impossible"), 1);

    // Seven drops for four figures: 4/7 is below the Excellent threshold, 4/5 would not be.
    Solve(rig);
    EXPECT_EQ(rig.Stored("levelResult1"), int(LevelResultGrade::Good));
}

TEST(GameDrop, EveryDropCountsExactlyOneAttempt) {
    // Two single cells around a wall: two drops grade Perfect, three Excellent
    // (0.67), four Good (0.5), so one drop too many or too few changes the grade.
    using Play = void (*)(GameRig&);
    const struct {
        const char* drop;
        Play play;
        LevelResultGrade grade;
    } cases[] = {
        {"none but the two placements", [](GameRig&) {}, LevelResultGrade::Perfect},
        {"onto the wall",
         [](GameRig& rig) {
             rig.DragFromSlot(0, {1, 0});
         },
         LevelResultGrade::Excellent},
        {"back onto the pool", [](GameRig& rig) { rig.DragBackToPool(0); },
         LevelResultGrade::Excellent},
        {"placed on the other cell, then moved",
         [](GameRig& rig) {
             rig.DragFromSlot(0, {2, 0});
             rig.DragFromBoard({2, 0}, 0, {0, 0});
         },
         LevelResultGrade::Excellent},
    };
    for (const auto& c : cases) {
        GameRig rig({MakeLevel("Pair", {"1#2"})});
        c.play(rig);
        if (!rig.Pool().FigurePoolElements()[0].Placed())
            rig.DragFromSlot(0, {0, 0});
        rig.DragFromSlot(1, {2, 0});
        ASSERT_TRUE(rig.Pool().FigurePoolElements()[1].Placed()) << c.drop;
        EXPECT_EQ(rig.Stored("levelResult1"), int(c.grade)) << c.drop;
    }
}

TEST(GameDrop, ABoardFigureMovesOverItsOwnCells) {
    GameRig rig({Row()});
    rig.DragFromSlot(0, {0, 0});
    rig.DragFromBoard({0, 0}, 0, {1, 0});
    const FigurePtr block = rig.Pool().FigurePoolElements()[0].Figure();
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(rig.Board().Item(0, y)->PlacedFigure(), nullptr);
        EXPECT_EQ(rig.Board().Item(1, y)->PlacedFigure(), block);
        EXPECT_EQ(rig.Board().Item(2, y)->PlacedFigure(), block);
    }
    // The anchor element's cell is what the pool keeps.
    const Position a = block->FigureElements()[0]->LocalPosition();
    EXPECT_EQ(rig.Pool().FigurePoolElements()[0].PlacedCorePosition(), Position(1 + a.X, a.Y));
    EXPECT_EQ(CountOf(rig.log, "sound placed"), 2);
}

TEST(GameSolve, TheLastPlacementStopsTheTimerAndStoresTheGradeBeforeItsSound) {
    GameRig rig({Blocks()});
    struct Seen {
        bool timerRunning;
        int storedGrade;
        bool settingsButtonShown;
    };
    std::vector<Seen> seen;
    rig.audio->onPlaced = [&] {
        seen.push_back(
            {rig.timer->IsRunning(), rig.Stored("levelResult1"), rig.buttonSettings->ActiveSelf()});
    };
    Solve(rig);
    ASSERT_EQ(seen.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(seen[i].timerRunning && seen[i].storedGrade == 0 &&
                    seen[i].settingsButtonShown);
    EXPECT_FALSE(seen[3].timerRunning);
    EXPECT_EQ(seen[3].storedGrade, int(LevelResultGrade::Perfect));
    EXPECT_FALSE(seen[3].settingsButtonShown);
    EXPECT_EQ(rig.Stored("maxOpenedLevel"), 1);

    // Later drags and drops reach nobody but the fill.
    const float stopped = rig.timer->Value();
    const std::size_t mark = rig.log.size();
    rig.DragFromBoard({2, 0}, 3, {2, 1});
    for (const std::string& entry : rig.LogSince(mark))
        EXPECT_EQ(entry.rfind("view Finished", 0), 0u) << entry;
    EXPECT_EQ(rig.timer->Value(), stopped);
}

TEST(GameTimer, TheLabelShowsTheTimeAndTheGradeTakesIt) {
    GameRig rig({Blocks()}); // 64 frames a second; one frame has run
    EXPECT_EQ(rig.timerText->GetText(), "00:00:00");
    rig.host.RunFrames(62);
    EXPECT_EQ(rig.timerText->GetText(), "00:00:00");
    rig.host.RunFrames(1);
    EXPECT_EQ(rig.timerText->GetText(), "00:00:01");
    rig.host.RunFrames(64 * 10);
    // Past ten seconds the whole time costs 0.02 a second: no longer Perfect.
    Solve(rig);
    EXPECT_EQ(rig.Stored("levelResult1"), int(LevelResultGrade::Excellent));
}

TEST(GamePause, TheOpenSettingsPanelHoldsInputAndTheBackKey) {
    GameRig rig({Blocks()});
    // A close with no open before it has no pause to end and must not start one.
    rig.settings->Close();
    rig.Tap(rig.view->SlotCenter(2));
    EXPECT_EQ(CountOf(rig.log, "view Select 2"), 1);

    rig.settings->Open();
    const float before = rig.timer->Value();
    rig.Tap(rig.view->SlotCenter(0));
    rig.Back();
    EXPECT_EQ(CountOf(rig.log, "view Select 0"), 0);
    EXPECT_EQ(rig.ActiveScene(), "Game");
    EXPECT_GT(rig.timer->Value(), before) << "the timer runs on";

    rig.settings->Close();
    rig.Tap(rig.view->SlotCenter(0));
    EXPECT_EQ(CountOf(rig.log, "view Select 0"), 1);

    // A second open in a row does not make the pause outlast the close.
    rig.settings->Open();
    rig.settings->Open();
    rig.settings->Close();
    rig.Tap(rig.view->SlotCenter(1));
    EXPECT_EQ(CountOf(rig.log, "view Select 1"), 1);
    rig.Back();
    EXPECT_EQ(rig.ActiveScene(), "Map");
}

TEST(GamePause, AfterTheSolveTheBackKeyStillLeavesAlsoAfterThePanel) {
    GameRig rig({Blocks()});
    Solve(rig);
    rig.settings->Open();
    rig.settings->Close();
    rig.Back();
    EXPECT_EQ(rig.ActiveScene(), "Map");
}

TEST(GameLeave, TheMapControlLoadsTheMapAtTheEndOfTheFrame) {
    GameRig rig({Blocks()});
    rig.game->OpenMapScene();
    EXPECT_EQ(rig.ActiveScene(), "Game");
    rig.host.Step();
    EXPECT_EQ(rig.ActiveScene(), "Map");
}

TEST(GameNextLevel, MovesOnOnlyWhenTheNextLevelIsOpened) {
    GameRig rig({Blocks()});
    rig.game->PlayNextLevel();
    EXPECT_EQ(CountOf(rig.log, "panel hide"), 0);
    EXPECT_EQ(LevelsList::CurrentLevelId, 1);

    Solve(rig);
    rig.game->PlayNextLevel();
    EXPECT_EQ(CountOf(rig.log, "panel hide"), 1);
    EXPECT_EQ(LevelsList::CurrentLevelId, 2);
    EXPECT_EQ(rig.game->Level()->Name, "Generated 0");
    EXPECT_EQ(rig.viewModes.size(), 2u);
    EXPECT_EQ(rig.ActiveScene(), "Game") << "the scene is not reloaded";

    // The level handlers are back, once each; the scene-wide ones stayed.
    const std::size_t mark = rig.log.size();
    rig.DragBackToPool(0);
    EXPECT_EQ(CountOf(rig.LogSince(mark), "sound impossible"), 1);
    RequestRotation(rig, 0, 1);
    EXPECT_EQ(rig.log.back(), "view VisualizeFigureRenew 0");
}

TEST(GameNextLevel, LeavingAnUnsolvedLevelLeavesNoSecondHandlerBehind) {
    GameRig rig({Blocks()});
    rig.preferences.SetInt(LevelsList::LevelResultKey(1), 1); // solved in an earlier run
    rig.game->PlayNextLevel();
    ASSERT_EQ(LevelsList::CurrentLevelId, 2);
    const std::size_t mark = rig.log.size();
    rig.DragBackToPool(0);
    const Log drop = rig.LogSince(mark);
    EXPECT_EQ(CountOf(drop, "sound impossible"), 1);
    EXPECT_EQ(CountOf(drop, "view ToPool 0"), 1);
}

TEST(GameNextLevel, OnTheLastLevelNothingHappens) {
    GameRig probe({Blocks()});
    const int last = probe.levelsList->Count();
    GameRig rig({Blocks()}, last);
    rig.preferences.SetInt(LevelsList::LevelResultKey(last), 1);
    rig.game->PlayNextLevel();
    EXPECT_EQ(CountOf(rig.log, "panel hide"), 0);
    EXPECT_EQ(LevelsList::CurrentLevelId, last);
}

} // namespace
} // namespace Vantor::Quiltor
