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

// The real play scene run by the headless host on a 1080 x 1920 screen, with
// the generated levels only (an empty authored list), and helpers that turn
// intentions (tap this slot, carry that figure to this cell) into pointer
// moves found from the view's own slot and cell positions.
struct PlayWorld {
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    Engine::Application app;
    Engine::HeadlessHost host{app, 1080, 1920, 1.0f / 60.0f};
    GameSceneParts* parts = nullptr;
    std::filesystem::path shots;

    explicit PlayWorld(int levelId) {
        RegisterGameScene(
            app,
            GameSceneContext{levels, &prefs, std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"});
        app.GetSceneManager().RegisterScene("Map", [](Engine::Scene&) {});
        LevelsList::CurrentLevelId = levelId;
        app.GetSceneManager().LoadScene(GameSceneName);
        host.Step();
        parts = app.GetSceneManager().FindComponent<GameSceneParts>();
    }

    AbstractGameView& View() const { return *parts->View(); }
    IFigurePool& Pool() const { return *parts->game->FigurePool(); }
    const Level& CurrentLevel() const { return *parts->game->Level(); }

    Engine::Vector2 SlotCentre(int figureIndex) const {
        return View().FigureHandleZone(figureIndex)->ScreenRect().Center();
    }
    static Engine::Vector2 Centre(const Engine::Button& button) {
        return button.GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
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

    static std::string Point(Engine::Vector2 p) {
        std::ostringstream out;
        out << p.x << ' ' << p.y;
        return out.str();
    }
    static std::string Tap(Engine::Vector2 p) { return "down " + Point(p) + "\nup\n"; }
    // Press on the slot, move beyond the 50-pixel threshold inside it, carry
    // the figure over and hold it there.
    std::string Carry(int figureIndex, Engine::Vector2 to, int holdFrames = 4,
                      int moveFrames = 10) const {
        const Engine::Vector2 from = SlotCentre(figureIndex);
        return "down " + Point(from) + "\nmove " + Point(from + Engine::Vector2{0.0f, 70.0f}) +
               " 1\nmove " + Point(to) + " " + std::to_string(moveFrames) + "\nframes " +
               std::to_string(holdFrames) + "\n";
    }

    int Run(const std::string& script) {
        return host.Run(Engine::InputScript::Parse(script), shots);
    }
};

} // namespace Vantor::Quiltor::Testing
