#pragma once

#include "engine/event/Event.h"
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

    // Whether the player has the game in sight: false while its window lacks the
    // focus or a phone has sent it to the background. The host reports changes on
    // the main thread; FocusLost is raised before the host stops stepping frames,
    // so whatever must survive a kill from there on can be written then.
    bool Focused() const { return focused_; }
    void SetFocused(bool focused);
    Event<>& FocusLost() { return focusLost_; }
    Event<>& FocusGained() { return focusGained_; }

private:
    Time time_;
    Input input_;
    Resources resources_;
    bool focused_ = true;
    Event<> focusLost_;
    Event<> focusGained_;
    // Declared last: its scene is ended before the rest goes.
    SceneManager sceneManager_;
};

} // namespace Engine
