#pragma once

#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level.h"
#include "model/IFigure.h"
#include "model/IFigurePool.h"
#include "model/IGameBoard.h"
#include "play/Game.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "view/AbstractGameView.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

// The real play scene run by the headless host, with the generated levels only
// (an empty authored list) over a store in memory, and the sums that turn a
// player's intention (tap this, carry that figure to this cell) into pointer
// points found from the view's own slot and cell positions.
struct PlaySceneRig {
    Engine::MemoryPreferences prefs;
    // The store the scene plays over: `prefs` unless the test brings its own.
    Engine::IPreferences& store;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, store);
    Engine::Application app;
    Engine::HeadlessHost host;
    GameSceneParts* parts = nullptr;
    // Where `screenshot` lines of a script write; empty for none.
    std::filesystem::path shots;

    // `authored`: the game's own level list, authored levels first. `ownStore`:
    // the store to play over instead of `prefs`.
    PlaySceneRig(int levelId, int width, int height, bool authored = false,
                 Engine::IPreferences* ownStore = nullptr)
        : store(ownStore ? *ownStore : prefs), host(app, width, height, 1.0f / 60.0f) {
        if (authored)
            levels = std::make_shared<LevelsList>(
                LevelsList::Load(std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets", store));
        RegisterGameScene(
            app,
            GameSceneContext{levels, &store, std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"});
        app.GetSceneManager().RegisterScene("Map", [](Engine::Scene&) {});
        LevelsList::CurrentLevelId = levelId;
        app.GetSceneManager().LoadScene(GameSceneName);
        host.Step();
        parts = app.GetSceneManager().FindComponent<GameSceneParts>();
    }
    ~PlaySceneRig() { LevelsList::CurrentLevelId = 1; }
    PlaySceneRig(const PlaySceneRig&) = delete;
    PlaySceneRig& operator=(const PlaySceneRig&) = delete;

    AbstractGameView& View() const { return *parts->View(); }
    IFigurePool& Pool() const { return *parts->game->FigurePool(); }
    IGameBoard& Board() const { return *parts->game->GameBoard(); }
    const Level& CurrentLevel() const { return *parts->game->Level(); }

    Engine::Vector2 SlotCentre(int figureIndex) const {
        return View().FigureHandleZone(figureIndex)->ScreenRect().Center();
    }
    static Engine::Vector2 Centre(const Engine::Button& button) {
        return button.GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }
    static std::string Point(Engine::Vector2 p) {
        std::ostringstream out;
        out << p.x << ' ' << p.y;
        return out.str();
    }
    // Where the pointer must be let go so that the carried figure's anchor
    // element lands on `cell`: the game floats the figure a tenth of the
    // screen height above the pointer and centres it there.
    Engine::Vector2 ReleasePointFor(int figureIndex, Position cell) const {
        const Engine::Camera& camera = *parts->camera;
        const Engine::Vector2 anchor =
            camera.WorldToScreenPoint(View().GetWorldPositionByCorePosition(cell).first).XY();
        const Engine::Vector2 c = Pool().FigurePoolElements()[figureIndex].Figure()->LocalCenter();
        const Engine::Vector2 d = camera.WorldToScreenPoint({c.x, c.y, 0.0f}).XY() -
                                  camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).XY();
        return anchor - Engine::Vector2{0.0f, static_cast<float>(host.Height()) / 10.0f} + d;
    }
    int Run(const std::string& script) {
        return host.Run(Engine::InputScript::Parse(script), shots);
    }
};

} // namespace Vantor::Quiltor::Testing
