#pragma once

#include "engine/scene/Component.h"

#include <filesystem>
#include <memory>

namespace Engine {
class Application;
class Button;
class Camera;
class IPreferences;
class Node;
class Scene;
class Text;
} // namespace Engine

namespace Vantor::Quiltor {

class AbstractGameView;
class Game;
class InputHandler;
class LevelsList;
class RestartButton;
class Settings;
class WinPanel;

inline constexpr const char* GameSceneName = "Game";

// What the play scene needs from the program: the level list (outlives the
// scene), the preferences store behind it and the assets folder for sounds.
struct GameSceneContext {
    std::shared_ptr<LevelsList> levelsList;
    Engine::IPreferences* preferences = nullptr;
    std::filesystem::path assets;
    // One level tried out on its own: its win panel offers it again and to
    // quit, and no control leads to the map.
    bool singleLevel = false;
};

// The named parts of a built play scene, for the program's tools and tests:
// the controls, the panels, and the view of the level in play.
class GameSceneParts final : public Engine::CloneableComponent<GameSceneParts> {
public:
    GameSceneParts() = default;
    GameSceneParts(const GameSceneParts&) = default;

    Game* game = nullptr;
    InputHandler* inputHandler = nullptr;
    Settings* settings = nullptr;
    WinPanel* winPanel = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Button* mapButton = nullptr;
    Engine::Button* settingsButton = nullptr;
    Engine::Button* rotateLeftButton = nullptr;
    Engine::Button* rotateRightButton = nullptr;
    Engine::Button* undoButton = nullptr;
    Engine::Button* restartButton = nullptr;
    RestartButton* restart = nullptr;
    Engine::Button* nextLevelButton = nullptr;
    Engine::Button* winMapButton = nullptr;
    Engine::Button* soundButton = nullptr;
    Engine::Button* figureMarksButton = nullptr;
    Engine::Button* closeSettingsButton = nullptr;
    Engine::Node* winPanelNode = nullptr;
    Engine::Text* timerText = nullptr;
    Engine::Text* levelNameText = nullptr;
    Engine::Text* gradeText = nullptr;
    Engine::Text* timeText = nullptr;

    // The view of the level in play; empty before the first level.
    AbstractGameView* View() const;
    std::shared_ptr<std::weak_ptr<AbstractGameView>> currentView =
        std::make_shared<std::weak_ptr<AbstractGameView>>();
};

// Builds the play scene's objects into `scene`: camera, board and figure
// containers, the portrait layout (top bar with map, timer and settings, the
// board area, the pool strip, undo, two rotation buttons and the hint), the win panel and the
// settings panel, and the components that play it.
void BuildGameScene(Engine::Scene& scene, const GameSceneContext& context);

// Registers the cell templates (once) and the "Game" scene with its level list.
void RegisterGameScene(Engine::Application& application, const GameSceneContext& context);

} // namespace Vantor::Quiltor
