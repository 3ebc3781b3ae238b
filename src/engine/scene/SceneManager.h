#pragma once

#include "engine/scene/Installer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Application;

// Builds the node tree of a scene being loaded.
using SceneBuilder = std::function<void(Scene&)>;

// The scenes of the game by name, and the one loaded now.
//
// LoadScene(name) takes effect at the end of the current frame (FrameLoop calls
// ApplyPendingLoad after the end-of-frame routines). Then, in order:
//   1. the old scene ends: its routines stop, its components get OnDisable and OnDestroy;
//   2. the time since level load restarts at 0;
//   3. the new scene is built by its builder;
//   4. a fresh container runs the registered installers, then the installer components
//      of the scene (hierarchy order, inactive nodes included);
//   5. every component of the scene, inactive ones included, gets Inject;
//   6. the scene is loaded: Awake and OnEnable run in hierarchy order;
//   7. in the next frame's update step, every active component's Start runs before any
//      Update.
class SceneManager {
public:
    explicit SceneManager(Application& application) : application_(application) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // An empty name, a missing builder or a name already taken is an argument error.
    void RegisterScene(std::string name, SceneBuilder builder,
                       std::vector<std::shared_ptr<IInstaller>> installers = {});
    bool HasScene(std::string_view name) const;

    // Asks for name to be loaded at the end of this frame; the last request of a frame
    // wins. An unknown name is an argument error, reported at once.
    void LoadScene(std::string_view name);
    bool HasPendingLoad() const { return pending_.has_value(); }
    // Carries out a pending load now (the frame loop's last step); no-op without one.
    void ApplyPendingLoad();
    // Ends the loaded scene without loading another (used at shutdown).
    void UnloadActiveScene();

    // The loaded scene, or nullptr before the first load.
    Scene* ActiveScene() const { return active_.get(); }
    // The first component of type T in the loaded scene in hierarchy order; nullptr when
    // there is none or no scene is loaded.
    template <typename T> T* FindComponent(bool includeInactive = false) const {
        return active_ ? active_->FindComponent<T>(includeInactive) : nullptr;
    }
    template <typename T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        return active_ ? active_->FindComponents<T>(includeInactive) : std::vector<T*>{};
    }

    // Asks the host to end the application after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Answers this frame's close request of the window itself (with a question, say),
    // so the frame loop does not quit for it.
    void KeepOpen() { keepOpen_ = true; }
    // Whether KeepOpen was called since the last call, which forgets it.
    bool TakeKeepOpen() { return std::exchange(keepOpen_, false); }

private:
    struct Entry {
        SceneBuilder builder;
        std::vector<std::shared_ptr<IInstaller>> installers;
    };
    Application& application_;
    std::map<std::string, Entry, std::less<>> scenes_;
    std::optional<std::string> pending_;
    std::unique_ptr<Scene> active_;
    bool quitRequested_ = false;
    bool keepOpen_ = false;
};

} // namespace Engine
