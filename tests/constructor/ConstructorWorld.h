#pragma once

#include "constructor/ConstructorControls.h"
#include "constructor/GameBoardConstructor.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "scenes/ConstructorScene.h"
#include "view/AbstractGameView.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

// The constructor scene running headless on a 540 x 960 screen, its debug
// log collected, driven by scripted pointer and key input.
struct ConstructorWorld {
    Engine::Application app;
    std::unique_ptr<Engine::HeadlessHost> host;
    std::vector<std::string> log;

    explicit ConstructorWorld(std::filesystem::path file = {}, int width = 540, int height = 960) {
        RegisterConstructorScene(
            app, {std::move(file), [this](const std::string& line) { log.push_back(line); }});
        host = std::make_unique<Engine::HeadlessHost>(app, width, height);
        app.GetSceneManager().LoadScene(ConstructorSceneName);
        host->Step();
    }

    GameBoardConstructor& Constructor() const {
        return *app.GetSceneManager().FindComponent<GameBoardConstructor>();
    }
    ConstructorControls& Controls() const {
        return *app.GetSceneManager().FindComponent<ConstructorControls>();
    }
    AbstractGameView& View() const {
        return dynamic_cast<AbstractGameView&>(*Constructor().View());
    }

    // The screen point of a cell's centre.
    Engine::Vector2 ScreenOf(Position p) const {
        const Engine::Vector3 world = View().GetWorldPositionByCorePosition(p).first;
        const Engine::Vector3 screen = View().ViewCamera().WorldToScreenPoint(world);
        return {std::round(screen.x), std::round(screen.y)};
    }
    // The centre of a named control of the scene.
    Engine::Vector2 ScreenOfControl(const std::string& name) const {
        const Engine::Node* node = app.GetSceneManager().ActiveScene()->FindNode(name);
        const auto corners = node->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {std::round((corners[0].x + corners[2].x) / 2),
                std::round((corners[0].y + corners[2].y) / 2)};
    }
    void Run(const std::string& script) { host->Run(Engine::InputScript::Parse(script)); }
    void Tap(Engine::Vector2 at) {
        Run("down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nup\n");
    }
    void Press(Position p) { Tap(ScreenOf(p)); }
    void Click(const std::string& control) { Tap(ScreenOfControl(control)); }
    void Key(const std::string& name) { Run("key " + name + "\n"); }

    // The colour a wall's picture has, that of the square wall template.
    Engine::Color WallColor() const {
        return app.GetResources()
            .Load("Prefabs/SpriteSquareWall")
            ->GetComponent<Engine::SpriteRenderer>()
            ->GetColor();
    }
    // The colour of a cell's picture; nothing for a position without one.
    std::optional<Engine::Color> ColorAt(Position p) const {
        const Engine::SpriteRenderer* sprite = View().CellSprite(p);
        return sprite ? std::optional(sprite->GetColor()) : std::nullopt;
    }
};

} // namespace Vantor::Quiltor::Testing
