#pragma once

namespace Engine {
class IPreferences;
class Scene;
} // namespace Engine

namespace Vantor::Quiltor {

class LevelsList;

inline constexpr const char* MapSceneName = "Map";

// The level map's layout: a title, a 3 x 3 grid of level cards (number, three
// stars, a lock on closed ones), the page buttons with the page number between
// them, a settings button and its panel when a store is given, and the Map
// component wired to it all. The list and the store must outlive the scene.
void BuildMapScene(Engine::Scene& scene, LevelsList& levelsList,
                   Engine::IPreferences* preferences = nullptr);

} // namespace Vantor::Quiltor
