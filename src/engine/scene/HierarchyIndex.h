#pragma once

#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class Node;
class Scene;

// A scene's nodes in hierarchy order with their components, gathered by one walk and
// kept until the structure changes (Node::StructureVersion): switching nodes on and
// off costs no walk and no cast, only a pass over the kept nodes.
class HierarchyIndex {
public:
    HierarchyIndex() = default;
    HierarchyIndex(const HierarchyIndex&) = delete;
    HierarchyIndex& operator=(const HierarchyIndex&) = delete;
    ~HierarchyIndex();

    // The components of type T on nodes active in the hierarchy, in hierarchy order,
    // whatever their enabled flags. Holds until the hierarchy changes
    // (Node::HierarchyVersion).
    template <typename T> const std::vector<T*>& Active(const Scene& scene) {
        Typed<T>& list = Slot<T>();
        if (Refresh(scene, list)) {
            list.all.clear();
            for (std::size_t i = 0; i < components_.size(); ++i)
                if (T* t = list.Cast(*components_[i]))
                    list.all.push_back({nodeOfComponent_[i], t});
        }
        if (list.hierarchy != hierarchy_) {
            list.active.clear();
            for (const auto& [node, t] : list.all)
                if (active_[node])
                    list.active.push_back(t);
            list.hierarchy = hierarchy_;
        }
        return list.active;
    }

    // Brings the kept nodes up to date. Then every component gathered, in hierarchy
    // order, on active nodes or not; the list changes only with the structure, the
    // stamp telling when.
    void Update(const Scene& scene);
    const std::vector<Component*>& Components() const { return components_; }
    bool ComponentActive(std::size_t index) const { return active_[nodeOfComponent_[index]]; }
    std::uint64_t GatheredStructure() const { return structure_; }

private:
    struct TypedBase {
        virtual ~TypedBase() = default;
        std::uint64_t structure = 0;
        std::uint64_t hierarchy = 0;
    };
    template <typename T> struct Typed : TypedBase {
        std::vector<std::pair<std::uint32_t, T*>> all;
        std::vector<T*> active;
        // Whether a class is a T is asked once per class: a cast of every component
        // on every change cost more than the walk itself.
        std::unordered_map<const std::type_info*, bool> isT;
        const std::type_info* lastClass = nullptr;
        bool lastIsT = false;

        T* Cast(Component& c) {
            if constexpr (std::is_same_v<T, Component>) {
                return &c;
            } else {
                const std::type_info* type = &typeid(c);
                if (type != lastClass) {
                    auto [at, added] = isT.try_emplace(type, false);
                    if (added)
                        at->second = dynamic_cast<T*>(&c) != nullptr;
                    lastClass = type;
                    lastIsT = at->second;
                }
                if (!lastIsT)
                    return nullptr;
                if constexpr (std::is_base_of_v<Component, T>)
                    if (type == &typeid(T))
                        return static_cast<T*>(&c);
                return dynamic_cast<T*>(&c);
            }
        }
    };
    static std::size_t NextSlot();
    template <typename T> static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    template <typename T> Typed<T>& Slot() {
        const std::size_t slot = SlotOf<T>();
        if (typed_.size() <= slot)
            typed_.resize(slot + 1);
        if (!typed_[slot])
            typed_[slot] = std::make_unique<Typed<T>>();
        return static_cast<Typed<T>&>(*typed_[slot]);
    }
    // Brings the kept nodes and active flags up to date; true when the list was
    // gathered for another structure and must be rebuilt (it is marked current).
    bool Refresh(const Scene& scene, TypedBase& list);
    void Gather(const Node& node);

    struct Entry {
        const Node* node;
        std::uint32_t end; // one past the last node of its subtree
    };
    std::uint64_t structure_ = 0;
    std::uint64_t hierarchy_ = 0;
    std::vector<Entry> nodes_;
    std::vector<Component*> components_;
    std::vector<std::uint32_t> nodeOfComponent_;
    std::vector<char> active_;
    std::vector<std::unique_ptr<TypedBase>> typed_;
};

} // namespace Engine
