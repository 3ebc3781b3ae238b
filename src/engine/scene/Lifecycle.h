#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::Detail {

// The engine's side of the component steps; only scene code uses it.
struct Lifecycle {
    // A component in a frame snapshot, with the token that tells whether it still lives.
    struct Ref {
        Component* component;
        std::shared_ptr<bool> alive;
        bool Alive() const { return *alive && !component->IsDestroyed(); }
    };

    // Brings the subtree's components to the state the hierarchy asks for: awoken and
    // enabled when live, disabled otherwise.
    static void Refresh(Node& node);
    static void RefreshComponent(Component& component, bool live);
    // OnDisable for every enabled component of the subtree, ignoring the flags.
    static void DisableTree(Node& node);
    // Marks the subtree destroyed; in a loaded scene also stops its routines and runs
    // OnDisable, then OnDestroy, on its components.
    static void DestroyTree(Node& node, Scene* loadedScene);
    static void StopRoutines(Node& node, Scene& scene);
    static std::vector<Ref> Snapshot(const Node& node, bool includeInactive);

    static void CallStart(Component& c) {
        c.started_ = true;
        c.Start();
    }
    static void CallUpdate(Component& c) { c.Update(); }
    static bool Started(const Component& c) { return c.started_; }
    static void Inject(Component& c, Container& container) { c.Inject(container); }
    static void Disable(Component& c) {
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
        }
    }
    static void CallOnDestroy(Component& c) {
        if (c.awoken_)
            c.OnDestroy();
    }
    static void Mark(Component& c) { c.destroyed_ = true; }
    static Ref MakeRef(Component& c) { return {&c, c.alive_}; }
};

} // namespace Engine::Detail
