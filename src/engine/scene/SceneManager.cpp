/*
 * Splits loading in two: LoadScene only checks the name and notes it in pending_, and
 * ApplyPendingLoad later replaces the scene held by active_. Entries are not removed from scenes_,
 * so a name accepted at the request is still found when it is applied.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/Application.h"
#include "engine/scene/Container.h"
#include "engine/scene/Lifecycle.h"

#include <stdexcept>

namespace Engine {

SceneManager::~SceneManager() {
    UnloadActiveScene();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder,
                                 std::vector<std::shared_ptr<IInstaller>> installers) {
    if (name.empty())
        throw std::invalid_argument("RegisterScene: the scene name is empty");
    if (!builder)
        throw std::invalid_argument("RegisterScene: scene '" + name + "' has no builder");
    for (const auto& installer : installers)
        if (!installer)
            throw std::invalid_argument("RegisterScene: scene '" + name + "' has a null installer");
    if (scenes_.count(name))
        throw std::invalid_argument("RegisterScene: scene '" + name + "' is already registered");
    scenes_.emplace(std::move(name), Entry{std::move(builder), std::move(installers)});
}

bool SceneManager::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name))
        throw std::invalid_argument("LoadScene: scene '" + std::string(name) +
                                    "' is not registered");
    pending_ = std::string(name);
}

void SceneManager::UnloadActiveScene() {
    active_.reset();
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_)
        return;
    // The request is taken out first, so a LoadScene call made by a builder or an Awake during
    // this load is kept for the next ApplyPendingLoad.
    const std::string name = std::move(*pending_);
    pending_.reset();
    const Entry& entry = scenes_.find(name)->second;

    // From here until active_ is assigned below, ActiveScene() returns nullptr, also for builders
    // and installers.
    active_.reset();
    application_.GetTime().ResetLevelTime();

    auto scene = std::make_unique<Scene>(name, &application_);
    entry.builder(*scene);

    auto container = std::make_unique<Container>(scene.get());
    for (const auto& installer : entry.installers)
        installer->InstallBindings(*container);
    for (IInstaller* installer : scene->FindComponents<IInstaller>(true))
        installer->InstallBindings(*container);
    Container& bindings = *container;
    scene->SetContainer(std::move(container));

    // Gathered up front; a component destroyed by an earlier Inject is skipped.
    std::vector<Component*> everyone = scene->FindComponents<Component>(true);
    for (Component* c : everyone)
        if (!c->IsDestroyed())
            Detail::Lifecycle::Inject(*c, bindings);

    // Assigned before MarkLoaded so that Awake and OnEnable can reach the new scene through the
    // manager.
    active_ = std::move(scene);
    active_->MarkLoaded();
}

} // namespace Engine
