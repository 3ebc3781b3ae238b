/*
 * Finds what lies under a screen point by walking the canvases in drawing order and keeping the
 * last target hit. ButtonAt climbs from that node to the nearest enabled button, so a target drawn
 * on top that belongs to no button hides the buttons beneath it.
 */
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

bool IsTarget(const CanvasNode& node) {
    for (const CanvasNode::Part* p = node.partsBegin; p != node.partsEnd; ++p) {
        const Component& c = *p->component;
        if (!c.Enabled() || c.IsDestroyed())
            continue;
        switch (p->kind) {
        case CanvasNode::Kind::Image:
            if (static_cast<const Image&>(c).RaycastTarget())
                return true;
            break;
        case CanvasNode::Kind::Text:
            if (static_cast<const Text&>(c).RaycastTarget())
                return true;
            break;
        case CanvasNode::Kind::Button:
            // An enabled button makes its node a target even when its image and text are not.
            return true;
        }
    }
    return false;
}

} // namespace

Node* RaycastTargetAt(const Scene& scene, Vector2 point) {
    Node* top = nullptr;
    // Later in drawing order is drawn above, so the last hit wins.
    for (Canvas* canvas : RootCanvasesInDrawOrder(scene)) {
        canvas->UpdateRootTransform();
        WalkCanvas(*canvas, [&](const CanvasNode& node) {
            // The flags are tested before the point, which needs the node laid out.
            if (node.rect != nullptr && IsTarget(node) && node.rect->ContainsScreenPoint(point))
                top = node.node;
        });
    }
    return top;
}

Button* ButtonAt(const Scene& scene, Vector2 point) {
    Node* target = RaycastTargetAt(scene, point);
    if (target == nullptr)
        return nullptr;
    for (Node* n = target; n != nullptr; n = n->Parent()) {
        // A disabled button is passed over and the climb goes on.
        if (auto* button = n->GetComponent<Button>(); button && button->Enabled())
            return button;
        // Checked after the button, so one on the root canvas's own node still counts.
        if (n->GetComponent<Canvas>() && n->GetComponent<Canvas>()->IsRootCanvas())
            break;
    }
    return nullptr;
}

} // namespace Engine
