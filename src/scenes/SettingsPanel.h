#pragma once

namespace Engine {
class Button;
class IPreferences;
class Scene;
} // namespace Engine

namespace Vantor::Quiltor {

class Settings;

// The controls of the settings panel, for the scenes that show it.
struct SettingsPanelParts {
    Settings* settings = nullptr;
    Engine::Button* soundButton = nullptr;
    Engine::Button* figureMarksButton = nullptr;
    Engine::Button* closeButton = nullptr;
};

// The settings panel over everything in `scene` (sound, figure marks, close),
// hidden until asked for, and its Settings component wired to the buttons. The
// store must outlive the scene.
SettingsPanelParts BuildSettingsPanel(Engine::Scene& scene, Engine::IPreferences& preferences);

} // namespace Vantor::Quiltor
