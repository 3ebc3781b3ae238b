// The whole game as the program sets it up, played in the headless host by
// pointer input alone: from the map into level 1, solved, the win panel, the
// next level, back to the map; then a second run on the same preferences file.

#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/Map.h"
#include "frontend/MapLevel.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigurePool.h"
#include "play/Game.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "scenes/Program.h"
#include "solver/BoardSolver.h"
#include "view/AbstractGameView.h"
#include "view/IConfig.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace Vantor::Quiltor {
namespace {

using Engine::Vector2;

const std::filesystem::path Assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";
// The host is built with this size, and SolveLevel works out its pointer offset from the same
// Height, so the two must agree.
constexpr int Width = 540;
constexpr int Height = 960;

// One run of the program with a headless host over it.
struct GameRun {
    // Leaves one frame already run, so a test can read the scene name at once. Two runs given the
    // same prefs path share their saved progress.
    explicit GameRun(const std::filesystem::path& prefs, std::optional<int> level = {}) {
        ProgramOptions options;
        options.prefs = prefs;
        options.level = level;
        session = std::make_unique<ProgramSession>(options, Assets);
        host = std::make_unique<Engine::HeadlessHost>(session->App(), Width, Height);
        host->Step();
    }

    Engine::Application& App() { return session->App(); }
    Engine::Input& In() { return App().GetInput(); }
    std::string SceneName() { return App().GetSceneManager().ActiveScene()->Name(); }
    void Frames(int n) { host->RunFrames(n); }
    // The position is set before the button so that the press lands at p. The button stays down
    // until Release, which lets Move drag.
    void Press(Vector2 p) {
        In().SetMousePosition(p);
        In().PressMouseButton(0);
        host->Step();
    }
    void Move(Vector2 p) {
        In().SetMousePosition(p);
        host->Step();
    }
    void Release() {
        In().ReleaseMouseButton(0);
        host->Step();
    }
    void Tap(Vector2 p) {
        Press(p);
        Release();
    }
    // An inactive button fails here with its node name rather than as a tap without effect. The
    // assertion returns from this helper only; the calling test goes on.
    void Tap(const Engine::Button& button) {
        ASSERT_TRUE(button.GetNode().ActiveInHierarchy()) << button.GetNode().Name();
        Tap(Centre(button.GetNode()));
        host->Step(); // a scene load asked for by the click happens at the frame's end
    }
    // Steps twice, as the button tap does from its release on, so that a scene change asked for by
    // the key is complete before a test reads the scene name.
    void Back() {
        In().PressBack();
        host->Step();
        host->Step();
    }
    static Vector2 Centre(const Engine::Node& node) {
        return node.GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }

    Map& TheMap() {
        Map* map = App().GetSceneManager().FindComponent<Map>();
        EXPECT_NE(map, nullptr);
        return *map;
    }
    GameSceneParts& Play() {
        auto* parts = App().GetSceneManager().FindComponent<GameSceneParts>(true);
        EXPECT_NE(parts, nullptr);
        return *parts;
    }
    // k counts from 0 while level ids count from 1, so Entry(1) belongs to level 2.
    const MapLevel::Parts& Entry(int k) {
        return TheMap().GetParts().mapLevels[static_cast<std::size_t>(k)]->GetParts();
    }
    // A star counts as lit when its colour equals the active one, so the number comes from what
    // the map shows and not from the store.
    int Stars(int k) {
        int lit = 0;
        for (const Engine::Image* star : Entry(k).stars)
            lit += star->GetColor() == MapLevel::ColorStarActive ? 1 : 0;
        return lit;
    }
    bool Opened(int k) { return Entry(k).button->Interactable(); }

    // Solves the level in play as a player would: for each figure, tap its
    // slot to select it, turn it with the rotation buttons, hold it until it
    // lifts, carry it so that its anchor element lands on its cell, let go.
    void SolveLevel() {
        GameSceneParts& play = Play();
        // The solver gets the board and figures of the running game, so its figure index serves
        // both for the slot nodes and for the pool. It runs once, before the first figure is
        // moved.
        Game& game = *play.game;
        const auto solution =
            BoardSolver(*game.GameBoard(), game.FigurePool()->FigurePoolElements(),
                        game.Level()->GameMode)
                .Solve();
        ASSERT_TRUE(solution.has_value()) << game.Level()->Name;
        Engine::Node& slots = *game.Config()->FigureHandlerContainer();
        for (const FigurePlacement& placement : solution->Placements) {
            const int i = placement.FigureIndex;
            SCOPED_TRACE("figure " + std::to_string(i));
            const Vector2 slot = Centre(*slots.Children()[static_cast<std::size_t>(i)]);
            Tap(slot);
            // The sign of Rotations picks the button and its size the number of taps: 2 means two
            // taps on the left one, -1 one tap on the right one, 0 none.
            const Engine::Button& turn =
                placement.Rotations > 0 ? *play.rotateLeftButton : *play.rotateRightButton;
            for (int r = 0; r < std::abs(placement.Rotations); ++r)
                Tap(Centre(turn.GetNode()));
            const FigurePtr figure = game.FigurePool()->FigurePoolElements()[i].Figure();
            // Stops at a wrong turn, which would otherwise show up only later as a refused drop.
            ASSERT_EQ(Shape(*figure), Shape(*placement.Figure)) << "turned the wrong way";

            // No release follows yet: the button stays down through the frames and moves below,
            // until Release drops the figure.
            Press(slot);
            Frames(40); // held past half a second: the figure lifts where it lies
            AbstractGameView& view = *play.View();
            const Engine::Camera& camera = view.ViewCamera();
            // Three points are projected to turn a world offset into pixels. Centre minus origin
            // is the way from the anchor element to the figure's centre, and it is added to the
            // target cell. With the cell at x = 300, the centre at 110 and the origin at 100, the
            // pointer goes to x = 310.
            const auto anchor = camera.WorldToScreenPoint(
                view.GetWorldPositionByCorePosition(placement.Anchor).first);
            const auto centre =
                camera.WorldToScreenPoint({figure->LocalCenter().x, figure->LocalCenter().y, 0.0f});
            const auto origin = camera.WorldToScreenPoint({0, 0, 0});
            // The y also takes off Height / 10, 96 pixels at this size, because a carried figure
            // and the pointer are that far apart.
            const Vector2 pointer{anchor.x + centre.x - origin.x,
                                  anchor.y + centre.y - origin.y - Height / 10.0f};
            // A stop halfway makes the drag more than a single jump to the target.
            Move((slot + pointer) * 0.5f);
            Move(pointer);
            Release();
            ASSERT_TRUE(game.FigurePool()->FigurePoolElements()[i].Placed()) << "drop refused";
        }
    }
    // Cells are relative to the figure and kept as a set, so two figures match when turned alike,
    // wherever they lie and in whatever order their elements come.
    static std::set<std::pair<int, int>> Shape(const IFigure& figure) {
        std::set<std::pair<int, int>> cells;
        for (const auto& e : figure.FigureElements())
            cells.insert({e->LocalPosition().X, e->LocalPosition().Y});
        return cells;
    }

    // Declared before the host because members are destroyed in reverse order: the host works on
    // the session's application and has to go first.
    std::unique_ptr<ProgramSession> session;
    std::unique_ptr<Engine::HeadlessHost> host;
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. Leftovers under the same name
        // are removed first, so a test starts with no saved progress.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quiltor-e2e-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // The id is static and outlives the run, so a test that moved on to another level would
        // hand it to the next test.
        LevelsList::CurrentLevelId = 1;
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(EndToEnd, FromTheMapThroughLevelOneAndBackShowsTheProgressInTwoRuns) {
    const std::filesystem::path prefs = folder_ / "progress.db";
    int stars = 0;
    {
        GameRun run(prefs);
        ASSERT_EQ(run.SceneName(), "Map");
        // With nothing stored yet, the second level is still shut.
        EXPECT_FALSE(run.Opened(1));
        run.Tap(*run.Entry(0).button);
        ASSERT_EQ(run.SceneName(), "Game");
        EXPECT_EQ(run.Play().game->Level()->Name, "House");

        run.SolveLevel();
        Engine::Node& panel = *run.Play().winPanelNode;
        // Waits at most 600 frames and leaves as soon as the panel shows, so a panel that never
        // comes fails the test instead of hanging it.
        for (int f = 0; f < 600 && !panel.ActiveInHierarchy(); ++f)
            run.Frames(1);
        ASSERT_TRUE(panel.ActiveInHierarchy()) << "no win panel";
        stars = static_cast<int>(run.session->Levels().GetResult(1));
        EXPECT_GE(stars, 1);

        run.Tap(*run.Play().nextLevelButton);
        EXPECT_EQ(LevelsList::CurrentLevelId, 2);
        EXPECT_FALSE(run.Play().winPanelNode->ActiveInHierarchy());
        EXPECT_EQ(run.Play().game->Level()->Name, "Generated 0");

        run.Back();
        ASSERT_EQ(run.SceneName(), "Map");
        EXPECT_EQ(run.Stars(0), stars);
        EXPECT_TRUE(run.Opened(1));
        EXPECT_FALSE(run.Opened(2));

        // The map button of the play scene leads back too.
        run.Tap(*run.Entry(1).button);
        ASSERT_EQ(run.SceneName(), "Game");
        run.Tap(*run.Play().mapButton);
        EXPECT_EQ(run.SceneName(), "Map");
        // On the map the back key asks to quit, whereas in play it led to the map.
        run.Back();
        EXPECT_TRUE(run.App().GetSceneManager().QuitRequested());
    }
    // The first run ended with its block, so its session is gone before this one opens the same
    // file.
    GameRun again(prefs);
    ASSERT_EQ(again.SceneName(), "Map");
    EXPECT_EQ(again.Stars(0), stars);
    EXPECT_TRUE(again.Opened(0));
    EXPECT_TRUE(again.Opened(1));
    EXPECT_FALSE(again.Opened(2));
}

TEST_F(EndToEnd, TheLevelOptionStartsThePlaySceneOnThatLevelAndItsBackKeyLeadsToTheMap) {
    // Level 4 starts although the fresh file holds no solved level, so the option does not depend
    // on progress.
    GameRun run(folder_ / "progress.db", 4);
    ASSERT_EQ(run.SceneName(), "Game");
    EXPECT_EQ(run.Play().game->Level()->Name, "Flower");
    run.Back();
    EXPECT_EQ(run.SceneName(), "Map");
    // The one key press is spent on the scene change and does not also end the game from the map
    // it opens.
    EXPECT_FALSE(run.App().GetSceneManager().QuitRequested());
}

} // namespace
} // namespace Vantor::Quiltor
