#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

class Scene;

// The dependency-injection container of one scene load. Installers bind requested types;
// components take what they need in Component::Inject through Resolve.
//   container.BindFromHierarchy<ITimer, Timer>();   // the scene's Timer, one shared instance
//   container.BindNew<ILevelResult, LevelResult>(); // a new object for each request
//   container.BindInstance<LevelsList>(levelsList); // a given object
// Resolve returns a shared_ptr: owning for per-request objects (the requester owns its
// object), non-owning for scene components and instances bound by reference.
class Container {
public:
    explicit Container(const Scene* scene = nullptr) : scene_(scene) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The first TComponent in the scene's hierarchy, inactive nodes included, found at the
    // first request and then shared. None found is a general error at that request.
    template <typename TInterface, typename TComponent = TInterface> void BindFromHierarchy() {
        static_assert(std::is_convertible_v<TComponent*, TInterface*>);
        auto cached = std::make_shared<TInterface*>(nullptr);
        Add<TInterface>([scene = scene_, cached]() -> std::shared_ptr<void> {
            if (!*cached)
                *cached = FindInScene<TComponent>(scene);
            return std::shared_ptr<TInterface>(std::shared_ptr<void>(), *cached);
        });
    }
    // A new TImpl (default-constructed) for every request.
    template <typename TInterface, typename TImpl = TInterface> void BindNew() {
        static_assert(std::is_convertible_v<TImpl*, TInterface*>);
        Add<TInterface>(
            []() -> std::shared_ptr<void> { return std::shared_ptr<TInterface>(new TImpl()); });
    }
    // factory() for every request.
    template <typename TInterface>
    void BindFactory(std::function<std::shared_ptr<TInterface>()> factory) {
        if (!factory)
            throw std::invalid_argument("Container: empty factory for " + TypeName<TInterface>());
        Add<TInterface>([f = std::move(factory)]() -> std::shared_ptr<void> { return f(); });
    }
    // This object for every request; shared ownership.
    template <typename TInterface> void BindInstance(std::shared_ptr<TInterface> instance) {
        if (!instance)
            throw std::invalid_argument("Container: null instance for " + TypeName<TInterface>());
        Add<TInterface>([instance]() -> std::shared_ptr<void> { return instance; });
    }
    // This object for every request; the caller keeps it alive for the scene's lifetime.
    template <typename TInterface> void BindInstance(TInterface& instance) {
        TInterface* p = &instance;
        Add<TInterface>([p]() -> std::shared_ptr<void> {
            return std::shared_ptr<TInterface>(std::shared_ptr<void>(), p);
        });
    }

    template <typename T> bool HasBinding() const { return bindings_.count(typeid(T)) != 0; }
    // An unbound type is a general error.
    template <typename T> std::shared_ptr<T> Resolve() const {
        auto it = bindings_.find(typeid(T));
        if (it == bindings_.end())
            throw std::runtime_error("Container: no binding for " + TypeName<T>());
        return std::static_pointer_cast<T>(it->second());
    }
    // nullptr when unbound.
    template <typename T> std::shared_ptr<T> TryResolve() const {
        return HasBinding<T>() ? Resolve<T>() : nullptr;
    }

    // Readable name of a type for messages.
    static std::string DemangledName(const std::type_info& type);

private:
    template <typename T> static std::string TypeName() { return DemangledName(typeid(T)); }
    // A second binding of one type is an argument error.
    template <typename T> void Add(std::function<std::shared_ptr<void>()> make) {
        if (!bindings_.emplace(typeid(T), std::move(make)).second)
            throw std::invalid_argument("Container: " + TypeName<T>() + " is already bound");
    }
    template <typename TComponent> static TComponent* FindInScene(const Scene* scene);

    const Scene* scene_;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> bindings_;
};

} // namespace Engine

#include "engine/scene/Scene.h"

namespace Engine {

template <typename TComponent> TComponent* Container::FindInScene(const Scene* scene) {
    TComponent* found = scene ? scene->FindComponent<TComponent>(true) : nullptr;
    if (!found)
        throw std::runtime_error("Container: no " + TypeName<TComponent>() + " in scene '" +
                                 (scene ? scene->Name() : std::string("(none)")) + "'");
    return found;
}

} // namespace Engine
