#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Engine {

class Texture2D;

// A coloured rectangle filling its node's RectTransform, optionally showing a
// texture (scaled into the rectangle) or one of the generated images under
// Sprites/ ("Circle", "Square" ...), tinted by the colour. With a corner
// radius it draws the rounded-rect image nine-sliced, so the corners keep their
// size whatever the rectangle's. Blocks pointer presses to what lies beneath
// while it is a raycast target (the default).
class Image : public CloneableComponent<Image> {
public:
    Image() = default;
    explicit Image(Color color) : color_(color) {}
    Image(const Image&) = default;

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
    // A generated image by name; empty for none.
    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    // Rounded-rect look: corner radius in canvas units; 0 for square corners.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // A multiplier a Button applies while pressed; not part of the colour.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

private:
    Color color_ = Color::White();
    std::shared_ptr<Texture2D> texture_;
    std::string spriteName_;
    float cornerRadius_ = 0.0f;
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

} // namespace Engine
