#pragma once

#include "engine/math/Color.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/WorldCorners.h"
#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Engine {

class Texture2D;

// Draws its node as a unit shape, tinted by its colour. The shape's image is
// the generated white picture of that shape; an own image, when set, is drawn
// into the shape's bounding box instead. An overlay sprite is drawn after the
// lower canvases (see Canvas::OverlaySortOrder) instead of with the world, so
// a carried piece stays in front of the user interface under it.
class SpriteRenderer : public CloneableComponent<SpriteRenderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpriteShape shape, Color color = Color::White())
        : shape_(shape), color_(color) {}
    SpriteRenderer(const SpriteRenderer&) = default;

    SpriteShape Shape() const { return shape_; }
    void SetShape(SpriteShape shape) { shape_ = shape; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const std::shared_ptr<Texture2D>& Sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Texture2D> sprite) { sprite_ = std::move(sprite); }
    bool Overlay() const { return overlay_; }
    void SetOverlay(bool overlay) { overlay_ = overlay; }

    // The world corners of the shape's bounding box (bottom-left, top-left, top-right,
    // bottom-right), kept until the node's world transform or the shape changes.
    const std::array<Vector3, 4>& WorldCorners() const {
        const std::uint64_t stamp = GetNode().WorldStamp();
        if (cornersStamp_ != stamp || cornersShape_ != shape_) {
            corners_ = Engine::WorldCorners(GetNode(), ShapeBounds(shape_));
            cornersStamp_ = stamp;
            cornersShape_ = shape_;
        }
        return corners_;
    }

private:
    SpriteShape shape_ = SpriteShape::Square;
    Color color_ = Color::White();
    std::shared_ptr<Texture2D> sprite_;
    bool overlay_ = false;
    mutable std::array<Vector3, 4> corners_;
    mutable std::uint64_t cornersStamp_ = 0;
    mutable SpriteShape cornersShape_ = SpriteShape::Square;
};

} // namespace Engine
