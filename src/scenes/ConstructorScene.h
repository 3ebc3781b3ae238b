#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Engine {
class Application;
class Scene;
} // namespace Engine

namespace Vantor::Quiltor {

inline constexpr const char* ConstructorSceneName = "Constructor";

struct ConstructorSceneOptions {
    // The level file saved to and loaded from; loaded at start when it exists.
    // Empty: a file named after the level in the current folder.
    std::filesystem::path file;
    // The debug log; stderr when not set.
    std::function<void(const std::string&)> debugLog;
};

// The authoring scene: the board above, the controls below, a name and a
// status line on top, the key help at the bottom.
void BuildConstructorScene(Engine::Scene& scene, const ConstructorSceneOptions& options);

// Registers the scene (and the cell templates when they are missing).
void RegisterConstructorScene(Engine::Application& application, ConstructorSceneOptions options);

} // namespace Vantor::Quiltor
