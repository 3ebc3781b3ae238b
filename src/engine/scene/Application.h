#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace Engine {

// What one running game owns: time, input, templates and scenes. A host makes one,
// registers the templates and scenes, asks for the first scene and runs a FrameLoop on
// it. Components reach it through Component::GetApplication() and its shortcuts; there is
// no global instance, so tests can run several side by side.
class Application {
public:
    Application() : sceneManager_(*this) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    Resources& GetResources() { return resources_; }
    const Resources& GetResources() const { return resources_; }
    SceneManager& GetSceneManager() { return sceneManager_; }
    const SceneManager& GetSceneManager() const { return sceneManager_; }

private:
    Time time_;
    Input input_;
    Resources resources_;
    // Declared last: its scene is ended before the rest goes.
    SceneManager sceneManager_;
};

} // namespace Engine
