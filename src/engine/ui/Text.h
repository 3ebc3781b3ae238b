#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// What a label does with a text wider than its rectangle.
enum class TextFit {
    // Drawn past the rectangle's sides.
    Overflow,
    // Drawn smaller, down to the size at which it fits.
    Shrink,
    // Lines break at spaces to the rectangle's width; what still does not fit
    // (a word wider than the rectangle, more lines than it is tall) shrinks.
    Wrap,
};

// A UTF-8 label drawn in its node's RectTransform with the system's sans font
// (found through fontconfig). FontSize is in canvas units, so text scales with
// the canvas; lines break at '\n', and at spaces too when it wraps. Not a
// raycast target by default.
class Text : public CloneableComponent<Text> {
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 48.0f)
        : text_(std::move(text)), fontSize_(fontSize) {}
    Text(const Text&) = default;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    TextFit Fit() const { return fit_; }
    void SetFit(TextFit fit) { fit_ = fit; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

private:
    std::string text_;
    float fontSize_ = 48.0f;
    Color color_ = Color::Black();
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    TextFit fit_ = TextFit::Overflow;
    bool raycastTarget_ = false;
};

} // namespace Engine
