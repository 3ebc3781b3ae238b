#include "engine/ui/UiRaycast.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

bool IsTarget(const Node& node) {
    for (Component* c : node.Components()) {
        if (!c->Enabled() || c->IsDestroyed())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(c); image && image->RaycastTarget())
            return true;
        if (const auto* text = dynamic_cast<const Text*>(c); text && text->RaycastTarget())
            return true;
        if (dynamic_cast<const Button*>(c) != nullptr)
            return true;
    }
    return false;
}

} // namespace

Node* RaycastTargetAt(const Scene& scene, Vector2 point) {
    Node* top = nullptr;
    // Later in drawing order is drawn above, so the last hit wins.
    for (Canvas* canvas : RootCanvasesInDrawOrder(scene)) {
        canvas->UpdateRootTransform();
        WalkCanvas(*canvas, [&](Node& node) {
            const auto* rt = node.GetComponent<RectTransform>();
            if (rt != nullptr && IsTarget(node) && rt->ContainsScreenPoint(point))
                top = &node;
        });
    }
    return top;
}

Button* ButtonAt(const Scene& scene, Vector2 point) {
    Node* target = RaycastTargetAt(scene, point);
    if (target == nullptr)
        return nullptr;
    for (Node* n = target; n != nullptr; n = n->Parent()) {
        if (auto* button = n->GetComponent<Button>(); button && button->Enabled())
            return button;
        if (n->GetComponent<Canvas>() && n->GetComponent<Canvas>()->IsRootCanvas())
            break;
    }
    return nullptr;
}

} // namespace Engine
