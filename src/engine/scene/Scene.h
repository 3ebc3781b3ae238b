#pragma once

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/HierarchyIndex.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Application;
class Container;

// The root nodes of one scene, its routines and (once loaded) its injection container.
// A scene made directly (tests of the hierarchy) is never loaded: its components get no
// lifecycle steps. The SceneManager makes and loads the scenes the game runs.
class Scene {
public:
    explicit Scene(std::string name, Application* application = nullptr);
    // Ends the scene: routines stop, loaded components get OnDisable then OnDestroy, and
    // the nodes are released.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Application* GetApplication() const { return application_; }
    // Loaded: its components run. Set by the scene manager.
    bool IsLoaded() const { return loaded_; }

    Node& CreateRoot(std::string name);
    Node& AddRoot(std::unique_ptr<Node> node);
    std::size_t RootCount() const { return roots_.size(); }
    Node& Root(std::size_t index) const;
    // A snapshot, safe to walk while destroying.
    std::vector<Node*> Roots() const;

    // Roots in order, each depth first (the hierarchy order).
    bool VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;
    // The components of type T on nodes active in the hierarchy, in hierarchy order,
    // whatever their enabled flags. Walked and cast only after the structure changed
    // (Node::StructureVersion); a node switched on or off only filters the kept list.
    // The list holds until the hierarchy changes (Node::HierarchyVersion).
    template <typename T> const std::vector<T*>& ActiveComponents() const {
        return index_.Active<T>(*this);
    }

    template <typename T> T* FindComponent(bool includeInactive = false) const {
        if (!includeInactive) {
            const auto& active = ActiveComponents<T>();
            return active.empty() ? nullptr : active.front();
        }
        T* found = nullptr;
        VisitComponents(includeInactive, [&](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found != nullptr;
        });
        return found;
    }
    template <typename T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        if (!includeInactive)
            return ActiveComponents<T>();
        std::vector<T*> found;
        VisitComponents(includeInactive, [&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c))
                found.push_back(t);
            return false;
        });
        return found;
    }
    // First node with this name in hierarchy order, or nullptr.
    Node* FindNode(std::string_view name, bool includeInactive = false) const;

    RoutineScheduler& Routines() { return routines_; }
    // The container of the load (nullptr before the installers ran).
    Container* GetContainer() const { return container_.get(); }

    // --- for the scene manager and frame loop
    // Marks the scene loaded and runs Awake / OnEnable in hierarchy order.
    void MarkLoaded();
    void SetContainer(std::unique_ptr<Container> container);
    // Runs Start on every active, enabled, not yet started component, in hierarchy order.
    void RunStarts();
    // Runs Update on every active, enabled, started component; components added or
    // destroyed meanwhile are skipped until the next frame.
    void RunUpdates();
    // Releases the nodes destroyed during the frame.
    void ReleaseDestroyed();

private:
    friend class Node;

    void Unload();
    // Every component of the index with its life token, gathered with the index.
    struct LiveList;
    std::shared_ptr<const LiveList> Live() const;

    std::string name_;
    Application* application_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<std::unique_ptr<Node>> destroyed_;
    std::unique_ptr<Container> container_;
    RoutineScheduler routines_;
    mutable HierarchyIndex index_;
    mutable std::shared_ptr<const LiveList> live_;
};

} // namespace Engine
