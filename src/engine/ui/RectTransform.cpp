/*
 * Lays rectangles out against their parents and keeps each node's local position in step with its
 * anchored position. The work happens in SyncInParent, which asks for the parent's rectangle
 * first, so one call climbs through the ancestors that have rectangles. rect adds the size,
 * GetWorldCorners turns that into corners, and ScreenRect and ContainsScreenPoint build on those.
 * Neighbour lookups are cached by structure version, corners by world stamp and rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/WorldCorners.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

const Canvas* RootCanvasOn(const Node& node) {
    const auto* canvas = node.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}

// The layout rectangle of a node in its own local units, from its rectangle or its
// root canvas.
Rect RectOfNode(const RectTransform* rt, const Canvas* canvas) {
    if (rt != nullptr)
        return rt->rect();
    // Centred on the canvas's origin: a 540 by 960 screen at factor 0.5 gives {-540, -960, 1080,
    // 1920}.
    if (canvas != nullptr) {
        canvas->UpdateRootTransform();
        const float k = canvas->ScaleFactor();
        const float w = static_cast<float>(canvas->ScreenWidth()) / k;
        const float h = static_cast<float>(canvas->ScreenHeight()) / k;
        return {-w * 0.5f, -h * 0.5f, w, h};
    }
    return {};
}

} // namespace

void RectTransform::SetRootLayout(Vector2 size) const {
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    sizeDelta_ = size;
    anchoredPosition_ = {};
    // Recorded as already seen, so a later sync does not take it for a move made on the node.
    lastLocal_ = GetNode().LocalPosition().XY();
    synced_ = true;
}

const RectTransform::Links& RectTransform::Linked() const {
    if (links_.structure != Node::StructureVersion()) {
        const Node& node = GetNode();
        links_.ownRootCanvas = RootCanvasOn(node);
        const Node* parent = node.Parent();
        links_.parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
        links_.parentRootCanvas =
            parent != nullptr && links_.parentRect == nullptr ? RootCanvasOn(*parent) : nullptr;
        links_.structure = Node::StructureVersion();
    }
    return links_;
}

Rect RectTransform::ParentRect() const {
    const Links& links = Linked();
    return RectOfNode(links.parentRect, links.parentRootCanvas);
}

Vector2 RectTransform::LocalPivotOffset(const Rect& parent) const {
    // In a 200 by 100 parent with a centred pivot, both anchors at (1, 1) give (-100, -50) + (200,
    // 100) = (100, 50), the top right corner.
    return parent.Min() + Mul(parent.Size(), Lerp(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::Sync() const {
    SyncInParent();
}

Rect RectTransform::SyncInParent() const {
    Node& node = GetNode();
    // A root canvas's own node is not placed by its anchors, so the steps below are left out.
    if (const Canvas* canvas = Linked().ownRootCanvas) {
        canvas->UpdateRootTransform();
        return ParentRect();
    }
    const Rect parent = ParentRect();
    const Vector3 local = node.LocalPosition();
    const Vector2 offset = LocalPivotOffset(parent);
    // A position other than the last one written was set on the node and becomes the new anchored
    // position: offset 50 and local 70 give 20. Otherwise the anchored position stands and the
    // node follows: if the offset grows from 50 to 80, an anchored 10 moves the node from 60 to
    // 90.
    if (!synced_ || local.XY() != lastLocal_)
        anchoredPosition_ = local.XY() - offset;
    const Vector2 wanted = offset + anchoredPosition_;
    if (wanted != local.XY())
        node.SetLocalPosition({wanted.x, wanted.y, local.z});
    lastLocal_ = wanted;
    synced_ = true;
    return parent;
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // The first sync takes in any move made on the node; without it the second would see that move
    // and overwrite v.
    Sync();
    anchoredPosition_ = v;
    Sync();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Settles the anchored position under the old anchor. The second sync then keeps that value
    // and moves the node to suit the new one; the other anchor and pivot setters work alike.
    Sync();
    anchorMin_ = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Sync();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    // One sync is enough: the size delta plays no part in where the pivot sits.
    Sync();
    sizeDelta_ = v;
}

void RectTransform::StretchToParent() {
    Sync();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = {0.0f, 0.0f};
    anchoredPosition_ = {0.0f, 0.0f};
    Sync();
}

Rect RectTransform::rect() const {
    // The parent's rectangle once: reading it again here made each level of nesting
    // double the work.
    const Rect parent = SyncInParent();
    // A parent 400 wide with anchors 0.25 and 0.75 and a delta of 20 gives 200 + 20 = 220; with
    // pivot 0.5, x is then -110.
    const Vector2 size = Mul(parent.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Node& node = GetNode();
    // Read after rect(), which may move this node or its ancestors.
    const std::uint64_t stamp = node.WorldStamp();
    if (cornersStamp_ != stamp || cornersRect_ != r) {
        corners_ = WorldCorners(node, r);
        cornersStamp_ = stamp;
        cornersRect_ = r;
    }
    return corners_;
}

Rect RectTransform::ScreenRect() const {
    const auto c = GetWorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    // Goes over the corners because a turned or mirrored node need not have its smallest x and y
    // at corner 0.
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    return ScreenRect().Contains(point);
}

} // namespace Engine
