/*
 * Picks the root canvases to draw, sorts them, and walks the nodes of a single canvas. A walk runs
 * over a flat list which Gather builds recursively and Gathered keeps on the canvas until the
 * subtree's stamp changes. Inactive nodes and disabled components are in that list too: WalkCanvas
 * reads the active and enabled state of nodes and nested canvases afresh each time, and visitors
 * check the parts themselves.
 */
#include "engine/ui/CanvasWalk.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Engine {

namespace {

// Where a component comes in Scene::VisitComponents: the sibling indices from the
// root down, then its place among its node's components.
std::vector<std::size_t> HierarchyPlace(const Component& component) {
    // Filled from the component up to the root, then reversed: component 2 on the node with
    // sibling index 1 under root 0 gives {0, 1, 2}.
    std::vector<std::size_t> place;
    const std::vector<Component*> own = component.GetNode().Components();
    place.push_back(
        static_cast<std::size_t>(std::find(own.begin(), own.end(), &component) - own.begin()));
    for (const Node* n = &component.GetNode(); n != nullptr; n = n->Parent())
        place.push_back(n->SiblingIndex());
    std::reverse(place.begin(), place.end());
    return place;
}

bool DrawnIn(const Canvas& canvas, const Scene& scene) {
    const Node& node = canvas.GetNode();
    return !canvas.IsDestroyed() && canvas.Enabled() && !node.IsDestroyed() &&
           node.GetScene() == &scene && node.ActiveInHierarchy() && canvas.IsRootCanvas();
}

} // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene) {
    // Places are worked out once per canvas, not again at each comparison of the sort.
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> placed;
    for (Canvas* canvas : Canvas::All())
        if (DrawnIn(*canvas, scene))
            placed.emplace_back(HierarchyPlace(*canvas), canvas);
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (a.second->SortOrder() != b.second->SortOrder())
            return a.second->SortOrder() < b.second->SortOrder();
        // Vectors compare element by element, so {0, 1, 2} comes before {0, 2, 0}. No two canvases
        // share a place, so equal sort orders still give a definite order.
        return a.first < b.first;
    });
    std::vector<Canvas*> roots;
    roots.reserve(placed.size());
    for (const auto& p : placed)
        roots.push_back(p.second);
    return roots;
}

// The canvas's subtree flattened in walk order, every node kept whether active or
// not: a node's subtree runs up to its `end`.
struct CanvasWalkList {
    struct Entry {
        CanvasNode node;
        const Canvas* nested = nullptr;
        std::size_t end = 0;
        // An index, not a pointer, because parts may move as they grow during gathering.
        std::size_t firstPart = 0;
    };
    std::uint64_t subtree = 0;
    std::vector<Entry> entries;
    std::vector<CanvasNode::Part> parts;
};

namespace {

void Gather(CanvasWalkList& list, Node& node) {
    // The index outlives the recursion below, which grows entries and may move them; the reference
    // `entry` must not be used after it.
    const std::size_t at = list.entries.size();
    list.entries.emplace_back();
    auto& entry = list.entries.back();
    entry.node.node = &node;
    entry.node.rect = node.GetComponent<RectTransform>();
    entry.nested = node.GetComponent<Canvas>();
    entry.firstPart = list.parts.size();
    for (Component* c : node.Components()) {
        if (dynamic_cast<const Image*>(c) != nullptr)
            list.parts.push_back({CanvasNode::Kind::Image, c});
        else if (dynamic_cast<const Text*>(c) != nullptr)
            list.parts.push_back({CanvasNode::Kind::Text, c});
        else if (dynamic_cast<const Button*>(c) != nullptr)
            list.parts.push_back({CanvasNode::Kind::Button, c});
    }
    for (Node* child : node.Children())
        if (!child->IsDestroyed())
            Gather(list, *child);
    // A node at index 2 with three descendants gets end 6, the index of the first entry outside
    // its subtree.
    list.entries[at].end = list.entries.size();
}

const std::shared_ptr<CanvasWalkList>& Gathered(const Canvas& canvas) {
    auto& kept = canvas.WalkList();
    // Gathered again only when the canvas's own subtree changed.
    if (!kept || kept->subtree != canvas.GetNode().SubtreeStamp()) {
        auto list = std::make_shared<CanvasWalkList>();
        list->subtree = canvas.GetNode().SubtreeStamp();
        Gather(*list, canvas.GetNode());
        // Pointers into the parts are set once they no longer move.
        for (std::size_t i = 0; i < list->entries.size(); ++i) {
            auto& e = list->entries[i];
            // Parts were added in entry order, so a node's run stops where the next one's starts:
            // first parts 0, 2, 2 of three parts in all give runs of 2, 0 and 1.
            const std::size_t last =
                i + 1 < list->entries.size() ? list->entries[i + 1].firstPart : list->parts.size();
            e.node.partsBegin = list->parts.data() + e.firstPart;
            e.node.partsEnd = list->parts.data() + last;
        }
        kept = std::move(list);
    }
    return kept;
}

} // namespace

void WalkCanvas(const Canvas& canvas, const std::function<void(const CanvasNode&)>& visit) {
    if (!canvas.GetNode().ActiveInHierarchy() || canvas.GetNode().IsDestroyed())
        return;
    // Held: a visit may make the canvas gather anew.
    const std::shared_ptr<CanvasWalkList> list = Gathered(canvas);
    const auto& entries = list->entries;
    for (std::size_t i = 0; i < entries.size();) {
        const auto& e = entries[i];
        // Jumping to `end` leaves out the whole subtree. The walked canvas itself, at index 0, is
        // not tested for being enabled; callers choose that.
        if (!e.node.node->ActiveSelf() || (i > 0 && e.nested != nullptr && !e.nested->Enabled())) {
            i = e.end;
            continue;
        }
        // The list holds plain node pointers, which may dangle once nodes are removed. So the
        // version is compared around each visit, and the rest of the list is left untouched if it
        // moved.
        const std::uint64_t structure = Node::StructureVersion();
        visit(e.node);
        if (structure != Node::StructureVersion())
            return;
        ++i;
    }
}

void WalkCanvas(const Canvas& canvas, const std::function<void(Node&)>& visit) {
    WalkCanvas(canvas, [&](const CanvasNode& n) { visit(*n.node); });
}

} // namespace Engine
