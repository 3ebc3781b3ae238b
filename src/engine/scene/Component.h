#pragma once

#include "engine/routine/Routine.h"

#include <memory>

namespace Engine {

class Application;
class Container;
class Input;
class Node;
class Resources;
class Scene;
class SceneManager;
class Time;

namespace Detail {
struct Lifecycle;
}

// A behaviour attached to a Node. Lifecycle, while its node is in a loaded scene:
//   Awake      once, the first time its node is active in the hierarchy;
//   OnEnable   each time it becomes enabled and active in the hierarchy;
//   Start      once, before its first Update (in the frame loop's update step);
//   Update     once per frame while enabled and active in the hierarchy;
//   OnDisable  each time it stops being enabled and active (also before destruction);
//   OnDestroy  once, when it is destroyed with its node or its scene.
// Components of a scene being loaded receive their collaborators (Inject) before any of
// these steps runs. Components on nodes outside a loaded scene (templates, scenes built
// for tests without a scene manager) get no steps at all.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    // The node this component is attached to (valid once AddComponent returned).
    Node& GetNode() const { return *node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Same as GetNode().GetComponent<T>(); defined in Node.h.
    template <typename T> T* GetComponent() const;

    // Runs the routine's first step now and keeps it running across frames until it ends,
    // is stopped, this component is destroyed or its scene ends. Needs the node to be in
    // a loaded scene (general error otherwise).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The application whose scene this component is in (from Inject to OnDestroy); a
    // general error when it is in none. The shortcuts below go through it.
    Application& GetApplication() const;
    const Time& GetTime() const;
    const Input& GetInput() const;
    SceneManager& GetSceneManager() const;
    Resources& GetResources() const;

    // Dependency injection: called once when the scene is loaded, before any Awake or
    // Start, on every component of the scene (inactive nodes included). Override to take
    // what the component receives: `timer_ = container.Resolve<ITimer>();`.
    virtual void Inject(Container& container);

    // A fresh copy for Instantiate: same settings, no node, not started. The default
    // refuses with a general error; derive from CloneableComponent<T> to get it from T's
    // copy constructor. Pointers to other nodes or components are copied as they are.
    virtual std::unique_ptr<Component> Clone() const;

protected:
    // Copies only the enabled flag: a copy is a new, unattached component.
    Component(const Component& other) : enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend struct Detail::Lifecycle;

    Node* node_ = nullptr;
    // Cleared when the component dies, so frame snapshots can skip it safely.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Gives a copyable component type its Clone:
//   class Timer : public Engine::CloneableComponent<Timer> { ... };
//   class Game : public Engine::CloneableComponent<Game, Engine::Component>, public IGame {...};
// Base may be any Component subclass with a copy constructor reachable from Derived.
template <typename Derived, typename Base = Component> class CloneableComponent : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    CloneableComponent() = default;
    CloneableComponent(const CloneableComponent&) = default;
};

} // namespace Engine
