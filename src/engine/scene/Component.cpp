/*
 * Connects a component to its scene and application through the node it sits on. Routine calls go
 * to the scene's scheduler, while time, input, scenes and resources are reached through
 * GetApplication, which throws when a link from node to scene to application is absent. SetEnabled
 * stores the flag and leaves the consequences to Lifecycle.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Application.h"
#include "engine/scene/Container.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <stdexcept>
#include <typeinfo>

namespace Engine {

namespace {

// Needs a component that is on a node, because GetNode() dereferences node_; callers test that
// first.
std::string Describe(const Component& c) {
    return Container::DemangledName(typeid(c)) + " on node '" + c.GetNode().Name() + "'";
}

// A destroyed component is refused even while its scene is still loaded.
Scene& LoadedScene(const Component& c, const char* what) {
    Scene* scene = c.GetNode().GetScene();
    if (!scene || !scene->IsLoaded() || c.IsDestroyed())
        throw std::runtime_error(std::string(what) + ": " + Describe(c) +
                                 " is not in a loaded scene");
    return *scene;
}

} // namespace

Component::~Component() {
    *alive_ = false;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!node_)
        return;
    Scene* scene = node_->GetScene();
    // The flag is already stored, so the second argument covers only the scene and the node.
    Detail::Lifecycle::RefreshComponent(*this,
                                        scene && scene->IsLoaded() && node_->ActiveInHierarchy());
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_ && !destroyed_ && node_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!node_)
        throw std::runtime_error("StartRoutine: the component is not on a node");
    return LoadedScene(*this, "StartRoutine").Routines().Start(this, std::move(routine));
}

// Does nothing off a node or outside a scene, where StartRoutine throws. The id is not matched
// against this component, so it can stop another component's routine in the same scene.
void Component::StopRoutine(RoutineId id) {
    if (Scene* scene = node_ ? node_->GetScene() : nullptr)
        scene->Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Scene* scene = node_ ? node_->GetScene() : nullptr)
        scene->Routines().StopAll(this);
}

Application& Component::GetApplication() const {
    if (!node_)
        throw std::runtime_error("GetApplication: the component is not on a node");
    // Also while the scene is being set up or torn down (Inject, OnDisable, OnDestroy).
    Scene* scene = node_->GetScene();
    Application* app = scene ? scene->GetApplication() : nullptr;
    if (!app)
        throw std::runtime_error("GetApplication: " + Describe(*this) +
                                 " is not in a scene of an application");
    return *app;
}

const Time& Component::GetTime() const {
    return GetApplication().GetTime();
}
const Input& Component::GetInput() const {
    return GetApplication().GetInput();
}
SceneManager& Component::GetSceneManager() const {
    return GetApplication().GetSceneManager();
}
Resources& Component::GetResources() const {
    return GetApplication().GetResources();
}

void Component::Inject(Container&) {}

std::unique_ptr<Component> Component::Clone() const {
    // An unattached component is named by its type alone, since Describe needs a node.
    throw std::runtime_error(
        "Instantiate: " + (node_ ? Describe(*this) : Container::DemangledName(typeid(*this))) +
        " cannot be copied (derive it from CloneableComponent)");
}

} // namespace Engine
