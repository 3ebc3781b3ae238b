/*
 * Drives components through Awake, OnEnable, OnDisable and OnDestroy as nodes are switched, moved
 * or destroyed. The awake and enable steps compare the wanted state with flags kept on the
 * component, so a repeated refresh calls nothing again. Callbacks may change the tree, so the
 * walks use copied pointer lists and a refresh checks for destruction between steps.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/scene/Scene.h"

namespace Engine::Detail {

namespace {

void RefreshTree(Node& node, bool parentLive) {
    const bool live = parentLive && node.ActiveSelf();
    // Snapshots with re-checks: a step may add components or destroy the node; a
    // component added meanwhile was refreshed by AddComponent itself.
    std::vector<Component*> components = node.Components();
    for (Component* c : components) {
        if (node.IsDestroyed())
            return;
        Lifecycle::RefreshComponent(*c, live);
    }
    for (Node* child : node.Children()) {
        if (node.IsDestroyed())
            return;
        // A callback may have moved this child elsewhere; SetParent has then refreshed it under
        // its new parent.
        if (!child->IsDestroyed() && child->Parent() == &node)
            RefreshTree(*child, live);
    }
}

void Collect(Node& node, std::vector<Component*>& out) {
    for (Component* c : node.Components())
        out.push_back(c);
    for (Node* child : node.Children())
        Collect(*child, out);
}

} // namespace

void Lifecycle::Refresh(Node& node) {
    Scene* scene = node.GetScene();
    const bool loaded = scene && scene->IsLoaded();
    const Node* parent = node.Parent();
    RefreshTree(node, loaded && (!parent || parent->ActiveInHierarchy()));
}

void Lifecycle::RefreshComponent(Component& c, bool live) {
    if (c.destroyed_)
        return;
    if (live && !c.awoken_) {
        // Set before the call, so a refresh started from inside Awake cannot run it twice.
        c.awoken_ = true;
        c.Awake();
        if (c.destroyed_)
            return;
    }
    // A live component with enabled_ false is awoken but gets no OnEnable.
    const bool on = live && c.enabled_;
    if (on && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    } else if (!on && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Lifecycle::DisableTree(Node& node) {
    std::vector<Component*> components;
    Collect(node, components);
    for (Component* c : components)
        Disable(*c);
}

void Lifecycle::StopRoutines(Node& node, Scene& scene) {
    std::vector<Component*> components;
    Collect(node, components);
    for (Component* c : components)
        scene.Routines().StopAll(c);
}

void Lifecycle::DestroyTree(Node& node, Scene* loadedScene) {
    std::vector<Component*> components;
    // Collected before marking, because Components() leaves out destroyed components and would
    // return nothing afterwards.
    Collect(node, components);
    node.MarkDestroyed();
    if (!loadedScene)
        return;
    for (Component* c : components)
        loadedScene->Routines().StopAll(c);
    for (Component* c : components)
        Disable(*c);
    // A separate pass, so the whole subtree has had its OnDisable before the first OnDestroy runs.
    for (Component* c : components)
        CallOnDestroy(*c);
}

std::vector<Lifecycle::Ref> Lifecycle::Snapshot(const Node& node, bool includeInactive) {
    std::vector<Ref> refs;
    node.VisitComponents(includeInactive, [&](Component& c) {
        refs.push_back(MakeRef(c));
        return false;
    });
    return refs;
}

} // namespace Engine::Detail
