#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "model/IFigureElement.h"
#include "model/ModelFixtures.h"
#include "play/ScenePlayer.h"
#include "play/core/FigureRotation.h"
#include "play/core/LevelSetup.h"
#include "solver/Orientations.h"
#include "solver/SolverFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace Vantor::Quiltor {
namespace {

using Testing::Shape;

std::vector<std::pair<int, int>> Key(const IFigure& figure, GameMode mode) {
    std::vector<std::pair<int, int>> key;
    for (const Position p : Shape(figure, mode))
        key.push_back({p.X, p.Y});
    return key;
}

// The first generated level of a grid kind with at least `figures` figures;
// with no authored levels, generated level n has id n + 1.
int FirstLevelOf(GameMode mode, int figures) {
    for (int n = 0; n < LevelsList::RandomLevelsCount; ++n) {
        Level level;
        level.BuildRandom(n);
        if (EffectiveGameMode(level.GameMode) == mode && level.FigureCount >= figures)
            return n + 1;
    }
    return 0;
}

// The play scene's rotation buttons turn figures through the camera and the
// view's screen-to-cell mapping; the solver turns them without a screen. Both
// must give the same shape after every press, so the orientations the solver
// tries are exactly those a player can reach.
TEST(RotationRule, ThePlaySceneButtonsTurnFiguresAsTheSolverDoes) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        const int levelId = FirstLevelOf(mode, 4);
        ASSERT_GT(levelId, 0);
        Testing::ScenePlayer player(levelId);
        ASSERT_EQ(EffectiveGameMode(player.parts->game->Level()->GameMode), mode);
        const int figures = static_cast<int>(player.Pool().FigurePoolElements().size());
        for (int i = 0; i < figures; ++i) {
            player.Select(i);
            ASSERT_EQ(player.parts->inputHandler->SelectedFigureIndex(), i);
            const FigurePtr start = player.Pool().FigurePoolElements()[i].Figure();
            std::set<std::vector<std::pair<int, int>>> reached;
            FigurePtr previous = start;
            const int steps = RotationSteps(*start);
            for (int press = 0; press < steps; ++press) {
                player.Tap(*player.parts->rotateLeftButton);
                const FigurePtr now = player.Pool().FigurePoolElements()[i].Figure();
                ASSERT_NE(now, previous) << "the press did not turn figure " << i;
                EXPECT_EQ(Shape(*now, mode), Shape(*RotateFigure(*previous, mode, 1), mode))
                    << "figure " << i << ", press " << press + 1;
                reached.insert(Key(*now, mode));
                previous = now;
            }
            player.Tap(*player.parts->rotateRightButton);
            EXPECT_EQ(Shape(*player.Pool().FigurePoolElements()[i].Figure(), mode),
                      Shape(*RotateFigure(*previous, mode, -1), mode))
                << "figure " << i << ", clockwise";

            std::set<std::vector<std::pair<int, int>>> enumerated;
            for (const Orientation& o : EnumerateOrientations(start, mode))
                enumerated.insert(Key(*o.Figure, mode));
            EXPECT_EQ(enumerated, reached) << "figure " << i;
        }
    }
}

// The turn as the camera and the view see it: each cell's world centre turned
// about the anchor's by one step, moved one cell along X, and read back from
// its screen point. Nothing in the game turns this way; it is the oracle of
// the rule on cell centres.
FigurePtr TurnOnScreen(const IFigure& figure, int direction, const IView& view,
                       const Engine::Camera& camera) {
    const auto world = [&](Position p) { return view.GetWorldPositionByCorePosition(p).first; };
    const Position anchor = figure.FigureElements()[0]->LocalPosition();
    const Engine::Vector3 pivot = world(anchor);
    const Engine::Vector3 target = world({anchor.X + 1, anchor.Y});
    const float sign = direction >= 0 ? 1.0f : -1.0f;
    const Engine::Quaternion rotation =
        Engine::Quaternion::AngleAxis(figure.RotationAngle() * sign, Engine::Vector3(0, 0, 1));
    std::vector<FigureElementPtr> turned;
    for (const FigureElementPtr& e : figure.FigureElements()) {
        const Engine::Vector3 point = rotation * (world(e->LocalPosition()) - pivot) + target;
        turned.push_back(e->CloneWithNewPosition(
            view.GetCorePositionByScreenPosition(camera.WorldToScreenPoint(point).XY())));
    }
    return figure.GetNewFigure(std::move(turned));
}

TEST(RotationRule, TurnsAsTheCameraAndTheViewSeeThem) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        Testing::ScenePlayer player(FirstLevelOf(mode, 4));
        for (const FigurePoolElement& element : player.Pool().FigurePoolElements()) {
            for (const int direction : {1, -1}) {
                FigurePtr figure = element.Figure();
                for (int step = 0; step < RotationSteps(*figure); ++step) {
                    const FigurePtr rule = RotateFigure(*figure, mode, direction);
                    EXPECT_EQ(Shape(*rule, mode),
                              Shape(*TurnOnScreen(*figure, direction, player.View(),
                                                  *player.parts->camera),
                                    mode))
                        << "grid " << int(mode) << ", direction " << direction << ", step " << step;
                    figure = rule;
                }
            }
        }
    }
}

// The level tool and the benchmarks open levels without a scene; the presses
// they print start from the orientations the play scene's shuffle leaves.
TEST(RotationRule, LevelsOpenWithThePlayScenesShuffle) {
    for (const int levelId :
         {1, FirstLevelOf(GameMode::Hexagon, 5), FirstLevelOf(GameMode::Triangle, 5)}) {
        Testing::ScenePlayer player(levelId);
        const Level& level = *player.parts->game->Level();
        const OpenedLevel opened = OpenLevel(level);
        const auto& inScene = player.Pool().FigurePoolElements();
        const auto& outside = opened.Pool->FigurePoolElements();
        ASSERT_EQ(inScene.size(), outside.size());
        for (std::size_t i = 0; i < inScene.size(); ++i)
            EXPECT_EQ(Testing::Positions(*inScene[i].Figure()),
                      Testing::Positions(*outside[i].Figure()))
                << "level " << levelId << ", figure " << i;
    }
}

} // namespace
} // namespace Vantor::Quiltor
