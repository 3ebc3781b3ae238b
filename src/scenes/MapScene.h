#pragma once

namespace Engine {
class Scene;
}

namespace Vantor::Quiltor {

class LevelsList;

inline constexpr const char* MapSceneName = "Map";

// The level map's layout: a title, a 3 x 3 grid of level cards (number, three
// stars, a lock on closed ones), the page buttons with the page number between
// them, and the Map component wired to it all. The list must outlive the scene.
void BuildMapScene(Engine::Scene& scene, LevelsList& levelsList);

} // namespace Vantor::Quiltor
