/*
 * Flattens a scene's live nodes into one depth-first array and derives from it which nodes are
 * active. Update compares two stored versions with Node's global counters: a new structure repeats
 * the walk, a new hierarchy version only the activity pass. Array positions tie the vectors
 * together, so they are cleared and refilled as one.
 */
#include "engine/scene/HierarchyIndex.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Engine {

HierarchyIndex::~HierarchyIndex() = default;

std::size_t HierarchyIndex::NextSlot() {
    static std::size_t next = 0;
    return next++;
}

void HierarchyIndex::Gather(const Node& node) {
    const auto at = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({&node, 0});
    for (const auto& c : node.components_)
        if (!c->IsDestroyed()) {
            components_.push_back(c.get());
            nodeOfComponent_.push_back(at);
        }
    for (const auto& child : node.children_)
        if (!child->destroyed_)
            Gather(*child);
    // Written through the index because the recursion may have reallocated nodes_. A root with two
    // leaf children gets end 3, the leaves 2 and 3.
    nodes_[at].end = static_cast<std::uint32_t>(nodes_.size());
}

bool HierarchyIndex::Refresh(const Scene& scene, TypedBase& list) {
    Update(scene);
    const bool stale = list.structure != structure_;
    list.structure = structure_;
    // Node's counters start at 1, so 0 forces the active list to be refilled too.
    if (stale)
        list.hierarchy = 0;
    return stale;
}

void HierarchyIndex::Update(const Scene& scene) {
    if (structure_ != Node::StructureVersion()) {
        nodes_.clear();
        components_.clear();
        nodeOfComponent_.clear();
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            if (const Node& root = scene.Root(i); !root.IsDestroyed())
                Gather(root);
        structure_ = Node::StructureVersion();
        hierarchy_ = 0;
    }
    if (hierarchy_ != Node::HierarchyVersion()) {
        // A node is active when it and every node above it is: an inactive one
        // switches off its whole subtree.
        active_.assign(nodes_.size(), 0);
        for (std::uint32_t i = 0; i < nodes_.size();) {
            if (!nodes_[i].node->ActiveSelf()) {
                // Jumps past the subtree, whose flags stay 0.
                i = nodes_[i].end;
                continue;
            }
            active_[i] = 1;
            ++i;
        }
        hierarchy_ = Node::HierarchyVersion();
    }
}

} // namespace Engine
