#include "engine/ui/CanvasWalk.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> roots;
    scene.VisitComponents(false, [&](Component& c) {
        if (auto* canvas = dynamic_cast<Canvas*>(&c);
            canvas && canvas->Enabled() && canvas->IsRootCanvas())
            roots.push_back(canvas);
        return false;
    });
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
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
