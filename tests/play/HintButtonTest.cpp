#include "play/HintButton.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "input/InputHandler.h"
#include "levels/Level.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigurePool.h"
#include "model/IFigureSprite.h"
#include "model/IGameBoard.h"
#include "play/Game.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "solver/BoardSolver.h"
#include "view/AbstractGameView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace Vantor::Quiltor {
namespace {

// The real play scene on a 540 x 960 headless screen with the generated
// levels only, driven by scripted pointer input as a player would drive it.
struct HintWorld {
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    Engine::Application app;
    Engine::HeadlessHost host{app, 540, 960, 1.0f / 60.0f};
    GameSceneParts* parts = nullptr;
    HintButton* hint = nullptr;
    Engine::Button* hintButton = nullptr;

    explicit HintWorld(int levelId) {
        RegisterGameScene(
            app,
            GameSceneContext{levels, &prefs, std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"});
        app.GetSceneManager().RegisterScene("Map", [](Engine::Scene&) {});
        LevelsList::CurrentLevelId = levelId;
        app.GetSceneManager().LoadScene(GameSceneName);
        host.Step();
        parts = app.GetSceneManager().FindComponent<GameSceneParts>();
        hint = app.GetSceneManager().FindComponent<HintButton>();
        Engine::Node* node = app.GetSceneManager().ActiveScene()->FindNode("Hint button");
        hintButton = node ? node->GetComponent<Engine::Button>() : nullptr;
    }
    ~HintWorld() { LevelsList::CurrentLevelId = 1; }

    AbstractGameView& View() const { return *parts->View(); }
    IFigurePool& Pool() const { return *parts->game->FigurePool(); }
    IGameBoard& Board() const { return *parts->game->GameBoard(); }

    static Engine::Vector2 Centre(const Engine::Button& button) {
        return button.GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }
    static std::string Point(Engine::Vector2 p) {
        std::ostringstream out;
        out << p.x << ' ' << p.y;
        return out.str();
    }
    void Run(const std::string& script) { host.Run(Engine::InputScript::Parse(script)); }
    void Tap(const Engine::Button& button) {
        Run("down " + Point(Centre(button)) + "\nup\nframes 1\n");
    }

    // Where to let go so that the carried figure's anchor lands on `cell`: the
    // figure floats a tenth of the screen above the pointer, centred there.
    Engine::Vector2 ReleasePointFor(int figureIndex, Position cell) const {
        const Engine::Camera& camera = *parts->camera;
        const Engine::Vector2 anchor =
            camera.WorldToScreenPoint(View().GetWorldPositionByCorePosition(cell).first).XY();
        const Engine::Vector2 c = Pool().FigurePoolElements()[figureIndex].Figure()->LocalCenter();
        const Engine::Vector2 d = camera.WorldToScreenPoint({c.x, c.y, 0.0f}).XY() -
                                  camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).XY();
        return anchor - Engine::Vector2{0.0f, static_cast<float>(host.Height()) / 10.0f} + d;
    }
    // Presses the rotation buttons, then carries the figure from its slot.
    void Place(int figureIndex, int rotations, Position anchor) {
        for (int i = 0; i < std::abs(rotations); ++i)
            Tap(rotations > 0 ? *parts->rotateLeftButton : *parts->rotateRightButton);
        const Engine::Vector2 from = View().FigureHandleZone(figureIndex)->ScreenRect().Center();
        const Engine::Vector2 to = ReleasePointFor(figureIndex, anchor);
        Run("down " + Point(from) + "\nmove " + Point(from + Engine::Vector2{0.0f, 70.0f}) +
            " 1\nmove " + Point(to) + " 10\nframes 2\nup\nframes 1\n");
    }
    // Taps a slot to select it, as a player picks a figure before turning it.
    void Select(int figureIndex) {
        Run("down " + Point(View().FigureHandleZone(figureIndex)->ScreenRect().Center()) +
            "\nup\nframes 1\n");
    }

    std::optional<Solution> SolutionFromHere() const {
        return BoardSolver(Board(), Pool().FigurePoolElements(), parts->game->Level()->GameMode)
            .Solve();
    }
    int StoredGrade(int levelId) const {
        return prefs.GetInt(LevelsList::LevelResultKey(levelId), 0);
    }
};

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
    world.Run("frames 12\n");
    EXPECT_NE(marks[0]->GetComponent<Engine::SpriteRenderer>()->GetColor().a, before);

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
