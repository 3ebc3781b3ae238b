#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Application;
class HierarchyIndex;
class Scene;

// A scene object with its transform: a name, an own active flag, a parent, owned children
// in order, and owned components. Transform values are single precision; the world
// transform is parent-world * translation * rotation * scale, computed on demand. Any
// change of a local value or of the parent gives the node and its subtree a new world
// stamp, so readers can keep what they computed from the world transform until then.
//
// Ownership: a node is owned by its parent, by its scene (as a root), or by whoever holds
// its unique_ptr (templates, copies not yet placed). Pointers to nodes and components
// stay valid until the node is destroyed.
//
// Destruction is immediate: Destroy() takes the node and its subtree out of the hierarchy
// within the call (its components get OnDisable and OnDestroy, their routines end, it is
// no longer a child, found or drawn). Inside a loaded scene the memory itself is released
// at the end of the frame, so a loop that holds a pointer from before the call can still
// ask IsDestroyed() and skip it.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Active flags: the own one, and whether this node and every ancestor is active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable / OnDisable on the subtree's components whose state changes.
    void SetActive(bool active);

    // --- hierarchy
    Node* Parent() const { return parent_; }
    // Moves this node to the end of parent's children (nullptr: a root of this node's
    // scene); nothing changes when it is there already. With worldPositionStays the world position,
    // rotation and scale are kept, otherwise the local values are. Making a node its own descendant
    // is an argument error, as is nullptr for a node that belongs to no scene.
    void SetParent(Node* parent, bool worldPositionStays = true);
    Node& CreateChild(std::string name);
    // Appends a node made elsewhere (a copy, a template's clone); its local values stay.
    Node& AddChild(std::unique_ptr<Node> child);
    // Takes this node out of its parent or scene and hands it over; its components get
    // OnDisable. A node owned by no one yet is an argument error.
    std::unique_ptr<Node> Detach();
    std::size_t ChildCount() const { return children_.size(); }
    Node& Child(std::size_t index) const;
    // A snapshot: destroying or moving children while walking it is safe.
    std::vector<Node*> Children() const;
    // First direct child with this name, or nullptr.
    Node* FindChild(std::string_view name) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // The scene this node belongs to (through its root), or nullptr.
    Scene* GetScene() const;
    bool IsDestroyed() const { return destroyed_; }

    // --- transform
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    // World scale as the product of the scales up the chain (rotations ignored).
    Vector3 LossyScale() const;
    // Local point of this node -> world point.
    Vector3 TransformPoint(Vector3 point) const;
    // World point -> local point of this node (a zero scale axis maps to 0).
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Local direction -> world direction (rotation only).
    Vector3 TransformDirection(Vector3 direction) const;
    // Unique to this node's current world transform: it changes whenever a local value
    // of this node or of an ancestor changes, or the node moves to another parent.
    std::uint64_t WorldStamp() const;
    // Changes whenever any node gains or loses a child or a component, or its children
    // are reordered: what was gathered from a hierarchy by walking it holds until then.
    static std::uint64_t StructureVersion();
    // Changes with the structure and whenever any node's active flag does.
    static std::uint64_t HierarchyVersion();
    // Changes whenever a node or component is added to, taken from or reordered in
    // this node's subtree (the structure of the subtree, not where it hangs).
    std::uint64_t SubtreeStamp() const { return subtreeStamp_; }

    // --- components
    // Constructs a T on this node. Inside a loaded scene it is awoken (and enabled) at
    // once if the node is active; Start follows before its first Update.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Attaches a component made elsewhere (used by Instantiate).
    Component& AddComponent(std::unique_ptr<Component> component);
    std::size_t ComponentCount() const { return components_.size(); }
    std::vector<Component*> Components() const;

    template <typename T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                found.push_back(t);
        return found;
    }
    // This node first, then its descendants depth first in child order. Without
    // includeInactive, nodes not active in the hierarchy are skipped.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents(includeInactive, [&](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found != nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitComponents(includeInactive, [&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c))
                found.push_back(t);
            return false;
        });
        return found;
    }
    // This node first, then each ancestor up to the root.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Node* n = this; n; n = n->parent_) {
            if (!includeInactive && !n->ActiveInHierarchy())
                continue;
            if (T* t = n->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

    // Visits the components of this subtree in the order of GetComponentInChildren until
    // visit returns true; returns whether it stopped early.
    bool VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;

    // --- life
    // Immediate destruction of this node and its subtree (see the class comment). A node
    // owned by no parent or scene is an argument error.
    void Destroy();
    void DestroyChildren();
    // A deep copy with components (see Component::Clone), owned by no one: not active in
    // any scene until added somewhere.
    std::unique_ptr<Node> Clone() const;

private:
    friend class Scene;
    friend class HierarchyIndex;
    friend struct Detail::Lifecycle;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Node> TakeFromOwner();
    void MarkDestroyed();
    // Once a node is dirty its whole subtree is (a node is cleaned only after its
    // parent), so the walk stops at the first dirty node.
    void InvalidateWorld();
    static void StructureChanged();
    // The structure changed inside `node`'s subtree (nullptr: only the list of roots).
    static void StructureChangedUnder(Node* node);

    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr; // set on roots only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    std::uint64_t subtreeStamp_ = 0;
    mutable bool worldDirty_ = true;
    mutable std::uint64_t worldStamp_ = 0;
    mutable std::uint64_t positionStamp_ = 0;
    mutable Vector3 position_;
};

// A deep copy of original (components included) appended to parent's children, keeping
// the original's local transform. A null parent is an argument error.
Node& Instantiate(const Node& original, Node* parent);
// The same, as a new root of scene.
Node& Instantiate(const Node& original, Scene& scene);

template <typename T> T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

} // namespace Engine
