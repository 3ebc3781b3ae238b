#pragma once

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
#include "play/HintButton.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "solver/BoardSolver.h"
#include "view/AbstractGameView.h"

#include <filesystem>
#include <sstream>

#include <optional>
#include <string>

namespace Vantor::Quiltor::Testing {

// The real play scene on a 540 x 960 headless screen with the generated
// levels only, driven by scripted pointer input as a player would drive it.
struct ScenePlayer {
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    Engine::Application app;
    Engine::HeadlessHost host{app, 540, 960, 1.0f / 60.0f};
    GameSceneParts* parts = nullptr;
    HintButton* hint = nullptr;
    Engine::Button* hintButton = nullptr;

    explicit ScenePlayer(int levelId) {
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
    ~ScenePlayer() { LevelsList::CurrentLevelId = 1; }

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

} // namespace Vantor::Quiltor::Testing
