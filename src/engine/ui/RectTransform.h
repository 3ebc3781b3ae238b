#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>

namespace Engine {

class Canvas;

// The rectangle of a user-interface node, in canvas units, laid out in its
// parent's RectTransform (a node without one counts as a zero-size parent).
//
// The node's local position is the offset of this rectangle's pivot from the
// parent's pivot; it may be set directly on the node or through
// SetAnchoredPosition, the pivot's offset from the anchor reference point
// (anchorMin..anchorMax interpolated by the pivot). When the parent's size
// changes (a resized screen), the anchored position is kept and the local
// position follows, so anchored layouts stay put.
//
// Size: parent size * (anchorMax - anchorMin) + sizeDelta. With anchorMin ==
// anchorMax (the default, both centred) sizeDelta is the size itself.
class RectTransform : public CloneableComponent<RectTransform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Stretches over the whole parent: anchors (0, 0)..(1, 1), no size delta,
    // centred.
    void StretchToParent();

    // The rectangle around the pivot in local canvas units: x, y = -pivot * size.
    Rect rect() const;
    // Screen pixels, order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The corners' bounding box in screen pixels.
    Rect ScreenRect() const;
    // Whether a screen point lies inside (left and bottom edges in, right and top out).
    bool ContainsScreenPoint(Vector2 point) const;

    // Brings this node's local position up to date with its anchored position
    // and its ancestors' layout. Readers above call it; hosts call it before drawing.
    void Sync() const;

private:
    friend class Canvas;
    // A root canvas's own rectangle: the screen in canvas units.
    void SetRootLayout(Vector2 size) const;
    // Sync, returning the parent's rectangle it was laid out in.
    Rect SyncInParent() const;
    Vector2 LocalPivotOffset(const Rect& parent) const;
    Rect ParentRect() const;

    mutable Vector2 anchorMin_{0.5f, 0.5f};
    mutable Vector2 anchorMax_{0.5f, 0.5f};
    mutable Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    // The local position as last written here; a different one was set on the node.
    mutable Vector2 lastLocal_;
    mutable bool synced_ = false;
    // The world corners as last computed, for the node's world stamp and rectangle then.
    mutable std::array<Vector3, 4> corners_;
    mutable std::uint64_t cornersStamp_ = 0;
    mutable Rect cornersRect_;

    // Who this rectangle lays out against, looked up again only when the structure
    // changed: a root canvas on its own node, else its parent's rectangle or the
    // parent's root canvas. A copy looks them up afresh.
    struct Links {
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) = delete;
        std::uint64_t structure = 0;
        const Canvas* ownRootCanvas = nullptr;
        const RectTransform* parentRect = nullptr;
        const Canvas* parentRootCanvas = nullptr;
    };
    const Links& Linked() const;
    mutable Links links_;
};

} // namespace Engine
