#include "engine/ui/CanvasWalk.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

namespace {

// Where a component comes in Scene::VisitComponents: the sibling indices from the
// root down, then its place among its node's components.
std::vector<std::size_t> HierarchyPlace(const Component& component) {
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
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> placed;
    for (Canvas* canvas : Canvas::All())
        if (DrawnIn(*canvas, scene))
            placed.emplace_back(HierarchyPlace(*canvas), canvas);
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (a.second->SortOrder() != b.second->SortOrder())
            return a.second->SortOrder() < b.second->SortOrder();
        return a.first < b.first;
    });
    std::vector<Canvas*> roots;
    roots.reserve(placed.size());
    for (const auto& p : placed)
        roots.push_back(p.second);
    return roots;
}

namespace {

void Walk(Node& node, const std::function<void(Node&)>& visit) {
    if (!node.ActiveSelf() || node.IsDestroyed())
        return;
    visit(node);
    for (Node* child : node.Children()) {
        if (const auto* nested = child->GetComponent<Canvas>(); nested && !nested->Enabled())
            continue;
        Walk(*child, visit);
    }
}

} // namespace

void WalkCanvas(const Canvas& canvas, const std::function<void(Node&)>& visit) {
    if (!canvas.GetNode().ActiveInHierarchy())
        return;
    Walk(canvas.GetNode(), visit);
}

} // namespace Engine
