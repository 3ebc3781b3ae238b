#include "PlayWorld.h"

#include "input/RotationArgs.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/Settings.h"
#include "input/InputHandler.h"
#include "input/RotationArgs.h"
#include "model/FigurePoolElement.h"
#include "model/ICell.h"
#include "model/IFigureElement.h"
#include "model/IFigureSprite.h"
#include "model/IGameBoard.h"
#include "play/LevelNameLabels.h"
#include "play/WinPanel.h"
#include "solver/BoardSolver.h"
#include "view/FigureMotion.h"
#include "view/PieceLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

using namespace Vantor::Quiltor;
using Testing::PlayWorld;

namespace {

// The first generated level of each grid kind with at most `maxFigures` figures.
int FirstLevelOf(GameMode mode, int maxFigures) {
    for (int n = 0; n < 200; ++n) {
        Level level;
        level.BuildRandom(n);
        if (EffectiveGameMode(level.GameMode) == mode && level.FigureCount <= maxFigures)
            return n + 1; // no authored levels: id n + 1 is generated level n
    }
    return 0;
}

// Where the screenshots of the play scene go: the docs folder when asked for,
// else the build tree.
std::filesystem::path ShotFolder() {
    if (const char* docs = std::getenv("QUILTOR_UPDATE_DOCS"); docs && *docs)
        return std::filesystem::path(QUILTOR_SOURCE_DIR) / "docs";
    return std::filesystem::path(QUILTOR_BINARY_DIR) / "screenshots";
}

const char* KindName(GameMode mode) {
    switch (mode) {
    case GameMode::Hexagon:
        return "hexagon";
    case GameMode::Triangle:
        return "triangle";
    default:
        return "square";
    }
}

int CellsShowing(const PlayWorld& world, Engine::Color color) {
    int count = 0;
    const IGameBoard& board = *world.parts->game->GameBoard();
    for (int x = 0; x < board.SizeX(); ++x)
        for (int y = 0; y < board.SizeY(); ++y)
            if (auto* sprite = world.View().CellSprite({x, y});
                sprite && sprite->GetColor() == color)
                ++count;
    return count;
}

} // namespace

// Each kind's level is played to the win panel by pointer input alone: the
// solver says which turns and cells, the view says where on screen they are.
// The hexagon level starts with one drop off the board, which costs a star.
TEST(PlayScene, GeneratedLevelsOfEveryKindArePlayedToTheWinPanel) {
    for (GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        const int levelId = FirstLevelOf(mode, 5);
        ASSERT_GT(levelId, 0);
        PlayWorld world(levelId);
        world.shots = ShotFolder();
        const std::string kind = KindName(mode);
        SCOPED_TRACE(kind + " level " + std::to_string(levelId));
        const bool missFirst = mode == GameMode::Hexagon;
        const int figures = static_cast<int>(world.Pool().FigurePoolElements().size());

        // From the first frame on, every figure lies centred in its own slot.
        for (int i = 0; i < figures; ++i) {
            const Engine::Vector3 at =
                world.parts->camera->WorldToScreenPoint(world.View().FigureNode(i)->Position());
            EXPECT_NEAR(at.x, world.SlotCentre(i).x, 1.0f) << "figure " << i;
            EXPECT_NEAR(at.y, world.SlotCentre(i).y, 1.0f) << "figure " << i;
        }

        if (missFirst) {
            // Let go over the top bar: no cell there, the figure goes back.
            world.Run(world.Carry(0, {540.0f, 1890.0f}) + "up\nframes 2\n");
            EXPECT_FALSE(world.Pool().FigurePoolElements()[0].Placed());
            EXPECT_EQ(world.parts->inputHandler->SelectedFigureIndex(), 0);
        }

        const auto solution =
            BoardSolver(*world.parts->game->GameBoard(), world.Pool().FigurePoolElements(), mode)
                .Solve();
        ASSERT_TRUE(solution.has_value());
        int placed = 0;
        for (const FigurePlacement& step : solution->Placements) {
            const int i = step.FigureIndex;
            std::string turns = PlayWorld::Tap(world.SlotCentre(i));
            const Engine::Button& rotate = step.Rotations > 0 ? *world.parts->rotateLeftButton
                                                              : *world.parts->rotateRightButton;
            for (int r = 0; r < std::abs(step.Rotations); ++r)
                turns += PlayWorld::Tap(PlayWorld::Centre(rotate));
            world.Run(turns);
            ASSERT_EQ(world.parts->inputHandler->SelectedFigureIndex(), i);

            const Engine::Vector2 release = world.ReleasePointFor(i, step.Anchor);
            const bool lastButOne = ++placed == figures - 1;
            // The last but one is pictured as the pointer arrives: the figure still
            // trails behind while the preview already shows where it lands.
            world.Run(lastButOne ? world.Carry(i, release, 0, 3) : world.Carry(i, release));
            if (lastButOne) {
                const Engine::Color own = world.Pool()
                                              .FigurePoolElements()[i]
                                              .Figure()
                                              ->FigureElements()[0]
                                              ->Sprite()
                                              ->Color();
                EXPECT_EQ(
                    CellsShowing(world,
                                 PieceLook::GhostFill(AbstractGameView::colorDefault(), own)),
                    static_cast<int>(
                        world.Pool().FigurePoolElements()[i].Figure()->FigureElements().size()));
                // Carried above the pool tray, the ghost on the board under it.
                EXPECT_TRUE(PieceLook::IsCarried(*world.View().FigureNode(i)));
                world.host.SaveScreenshot(world.shots / ("play-" + kind + "-drag.png"));
                world.Run("move " + PlayWorld::Point(release) + " 1\nframes 4\n");
            }
            // A new script starts from its own pointer: pick the held one up where it is.
            world.Run("move " + PlayWorld::Point(release) + " 1\nup\nframes 1\n");
            ASSERT_TRUE(world.Pool().FigurePoolElements()[i].Placed()) << "figure " << i;
            // It settles onto its cells within a few frames, and lies with the rest.
            EXPECT_TRUE(world.View().Motion().Moving(*world.View().FigureNode(i)));
            world.host.RunFrames(8);
            EXPECT_FALSE(world.View().Motion().Moving(*world.View().FigureNode(i)));
            EXPECT_FALSE(PieceLook::IsCarried(*world.View().FigureNode(i)));
            EXPECT_EQ(world.Pool().FigurePoolElements()[i].PlacedCorePosition(), step.Anchor);
            if (lastButOne)
                world.host.SaveScreenshot(world.shots / ("play-" + kind + ".png"));
        }

        // The board fills for about two seconds, then the panel opens.
        EXPECT_FALSE(world.parts->winPanelNode->ActiveSelf());
        world.host.RunFrames(140);
        ASSERT_TRUE(world.parts->winPanelNode->ActiveSelf());
        const LevelResultGrade stored = world.levels->GetResult(levelId);
        EXPECT_EQ(stored, missFirst ? LevelResultGrade::Excellent : LevelResultGrade::Perfect);
        EXPECT_EQ(world.parts->gradeText->GetText(), GradeName(stored));
        EXPECT_EQ(world.parts->timeText->GetText().rfind("Time: 00:00:", 0), 0u);
        EXPECT_EQ(world.prefs.GetInt("maxOpenedLevel"), levelId);
        // The stars have popped in by now.
        world.host.RunFrames(80);
        if (mode == GameMode::Square)
            world.host.SaveScreenshot(world.shots / "win-panel.png");
    }
}

// The controls of the scene wired to their components, pressed by pointer.
TEST(PlayScene, SettingsPanelPausesPlayAndSwitchesTheSound) {
    PlayWorld world(FirstLevelOf(GameMode::Square, 8));
    world.shots = ShotFolder();
    ASSERT_TRUE(world.parts->game->IsPlaying());
    world.Run(PlayWorld::Tap(PlayWorld::Centre(*world.parts->settingsButton)) + "frames 1\n");
    EXPECT_TRUE(world.parts->settings->IsPanelActive());
    EXPECT_FALSE(world.parts->game->IsPlaying());
    EXPECT_FALSE(world.parts->settings->IsSoundOn());

    world.Run(PlayWorld::Tap(PlayWorld::Centre(*world.parts->soundButton)) + "frames 1\n");
    EXPECT_EQ(world.prefs.GetInt("SoundIsOn"), 1);
    EXPECT_EQ(Engine::AudioSystem::MasterVolume(), 1.0f);
    world.host.SaveScreenshot(world.shots / "settings-panel.png");

    // The back key closes the panel and play goes on; a second back leaves for the map.
    world.Run("back\nframes 1\n");
    EXPECT_FALSE(world.parts->settings->IsPanelActive());
    EXPECT_TRUE(world.parts->game->IsPlaying());
    world.Run("back\nframes 2\n");
    EXPECT_EQ(world.app.GetSceneManager().ActiveScene()->Name(), "Map");
}

// Counter-clockwise passes 1 and clockwise -1: a left then a right turn gives
// the shape back, where two left turns would not for a figure without a
// half-turn symmetry (the test picks one).
TEST(PlayScene, RotationButtonsTurnTheSelectedFigureBothWays) {
    PlayWorld world(FirstLevelOf(GameMode::Square, 8));
    const auto shape = [&](int i) {
        std::vector<std::pair<int, int>> cells;
        for (const auto& e : world.Pool().FigurePoolElements()[i].Figure()->FigureElements())
            cells.emplace_back(e->LocalPosition().X, e->LocalPosition().Y);
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    const auto left = PlayWorld::Tap(PlayWorld::Centre(*world.parts->rotateLeftButton));
    const auto right = PlayWorld::Tap(PlayWorld::Centre(*world.parts->rotateRightButton));
    const int count = static_cast<int>(world.Pool().FigurePoolElements().size());
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; ++i) {
        world.Run(PlayWorld::Tap(world.SlotCentre(i)));
        const auto before = shape(i);
        const FigurePtr original = world.Pool().FigurePoolElements()[i].Figure();
        world.Run(left);
        EXPECT_NE(world.Pool().FigurePoolElements()[i].Figure(), original)
            << "the button turned nothing";
        world.Run(left);
        const bool halfTurnChanges = shape(i) != before;
        world.Run(right + right);
        EXPECT_EQ(shape(i), before) << "figure " << i;
        if (halfTurnChanges)
            chosen = i;
    }
    ASSERT_GE(chosen, 0) << "every figure of the level is symmetric under a half turn";
    world.Run(PlayWorld::Tap(world.SlotCentre(chosen)));
    const auto before = shape(chosen);
    world.Run(left + right);
    EXPECT_EQ(shape(chosen), before);

    // Which way each button turns: the left one asks for +1, the right one for -1.
    std::vector<int> directions;
    int key = 0;
    world.parts->inputHandler->RotateFigure().Subscribe(
        &key, [&](const void*, RotationArgs& e) { directions.push_back(e.Direction()); });
    world.Run(left + right + right);
    EXPECT_EQ(directions, (std::vector<int>{1, -1, -1}));
}

// The turns are off, and look it, until there is an unplaced figure to turn;
// the top bar names the level.
TEST(PlayScene, RotationButtonsWaitForASelectedFigure) {
    PlayWorld world(FirstLevelOf(GameMode::Square, 8));
    world.Run("frames 1\n");
    EXPECT_EQ(world.parts->levelNameText->GetText(),
              LevelTitle(world.CurrentLevel(), LevelsList::CurrentLevelId));
    const auto on = [&] {
        return world.parts->rotateLeftButton->Interactable() &&
               world.parts->rotateRightButton->Interactable();
    };
    const auto faceAlpha = [&] {
        return world.parts->rotateLeftButton->GetNode().GetComponent<Engine::Image>()->Tint().a;
    };
    ASSERT_EQ(world.parts->inputHandler->SelectedFigureIndex(), -1);
    EXPECT_FALSE(on());
    EXPECT_LT(faceAlpha(), 1.0f);
    const FigurePtr before = world.Pool().FigurePoolElements()[0].Figure();
    world.Run(PlayWorld::Tap(PlayWorld::Centre(*world.parts->rotateLeftButton)));
    EXPECT_EQ(world.Pool().FigurePoolElements()[0].Figure(), before);

    world.Run(PlayWorld::Tap(world.SlotCentre(0)) + "frames 1\n");
    ASSERT_EQ(world.parts->inputHandler->SelectedFigureIndex(), 0);
    EXPECT_TRUE(on());
    EXPECT_EQ(faceAlpha(), 1.0f);
}
