/*
 * Turns a scene's root canvases into quads on the graphics device. DrawCanvases takes the canvases
 * in drawing order, brings each one's root transform up to date and walks its nodes, handing an
 * enabled image or text to its draw helper together with the node's rectangle. An image ends up as
 * one quad or as nine slices, a label as one textured quad placed by PlaceText. TextScreenRect
 * runs that same placement, so its answer agrees with what DrawText puts on the target.
 */
#include "engine/ui/CanvasDrawing.h"

#include "engine/render/Fonts.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteImages.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A point of the quad at fractions (u right, v up) of its sides.
Vector2 At(const Quad& q, float u, float v) {
    // q[0] is the origin, q[3] - q[0] the side to the right and q[1] - q[0] the side going up.
    // q[2] is not read, so the quad is taken to be a parallelogram.
    return q[0] + (q[3] - q[0]) * u + (q[1] - q[0]) * v;
}

void DrawNineSliced(GraphicsDevice& device, const Quad& quad, float radiusPixels, Color color) {
    const float width = Vector2::Distance(quad[0], quad[3]);
    const float height = Vector2::Distance(quad[0], quad[1]);
    // The image's corner arc spans a quarter of it: take the level whose arc is
    // at least as large as the one drawn.
    const float r = std::min({radiusPixels, width * 0.5f, height * 0.5f});
    // r is capped at half of either side so that opposite corners cannot overlap: a 100 by 40 quad
    // with radius 30 gets r = 20 and asks for size 80.
    SDL_Texture* texture = device.Sprites().Image("RoundedRect", r * 4.0f);
    // Comes before the divisions by width and height below. Without the image the rectangle is
    // still drawn, with square corners.
    if (texture == nullptr || width <= 0.0f || height <= 0.0f) {
        device.DrawQuad(quad, nullptr, color);
        return;
    }
    // For width 100 and r = 20 the cuts fall at 0, 0.2, 0.8 and 1, while the image is cut at its
    // quarters. Corner cells so keep the size r, and only the cells between them stretch.
    const float us[4] = {0.0f, r / width, 1.0f - r / width, 1.0f};
    const float vs[4] = {0.0f, r / height, 1.0f - r / height, 1.0f};
    const float tu[4] = {0.0f, 0.25f, 0.75f, 1.0f};
    const float tv[4] = {1.0f, 0.75f, 0.25f, 0.0f}; // image rows run downward
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Quad part{At(quad, us[i], vs[j]), At(quad, us[i], vs[j + 1]),
                            At(quad, us[i + 1], vs[j + 1]), At(quad, us[i + 1], vs[j])};
            // Listed in the same corner order as part, or the slices would come out turned or
            // mirrored.
            const Quad uv{Vector2{tu[i], tv[j]}, Vector2{tu[i], tv[j + 1]},
                          Vector2{tu[i + 1], tv[j + 1]}, Vector2{tu[i + 1], tv[j]}};
            device.DrawQuad(part, texture, uv, color);
        }
}

void DrawImage(GraphicsDevice& device, const Image& image, const RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    const Quad quad{corners[0].XY(), corners[1].XY(), corners[2].XY(), corners[3].XY()};
    const Color color = Multiply(image.GetColor(), image.Tint());
    // Nothing of it shows: its texture need not be uploaded (a picture kept only
    // for its pixels would be, whole, at every change).
    if (GraphicsDevice::ToBytes(color)[3] == 0)
        return;
    // The first look that is set wins: a texture over a sprite name, a sprite name over a corner
    // radius.
    if (image.Texture()) {
        device.DrawQuad(quad, image.Texture()->Native(device), color);
    } else if (!image.SpriteName().empty()) {
        device.DrawQuad(
            quad, device.Sprites().Image(image.SpriteName(), Vector2::Distance(quad[0], quad[3])),
            color);
    } else if (image.CornerRadius() > 0.0f) {
        // The quad is in pixels but the radius in canvas units, so the node's world scale converts
        // it: radius 24 at scale 0.5 is 12 pixels.
        DrawNineSliced(device, quad, image.CornerRadius() * rt.GetNode().LossyScale().y, color);
    } else {
        device.DrawQuad(quad, nullptr, color);
    }
}

// The label's texture as drawn, and where it goes on the target.
struct PlacedText {
    TextCache::Entry entry;
    Rect rect;
};

PlacedText PlaceText(GraphicsDevice& device, const Text& text, const RectTransform& rt) {
    // Font size 48 at scale 0.5 gives 24 pixels. The absolute value keeps a mirrored node's label
    // at a positive size.
    int pixelSize =
        static_cast<int>(std::lround(text.FontSize() * std::abs(rt.GetNode().LossyScale().y)));
    if (text.GetText().empty() || pixelSize <= 0)
        return {};
    // TextAnchor runs row by row, three to a row: LowerCenter is 7, which gives column 1 and row
    // 2. Reordering the enum would break this.
    const int column = static_cast<int>(text.Alignment()) % 3;
    const int row = static_cast<int>(text.Alignment()) / 3;
    const Rect box = rt.ScreenRect();
    // 0 is passed for labels that do not wrap, so a wrapping one in a box under a pixel wide
    // passes 1 instead.
    const int wrap =
        text.Fit() == TextFit::Wrap ? std::max(1, static_cast<int>(std::floor(box.width))) : 0;
    auto entry = device.Texts().Get(text.GetText(), pixelSize, column, wrap);
    // Half a pixel of excess is let through. Height counts only for wrapped text; a label that
    // merely shrinks is held to the width.
    const auto fits = [&] {
        return entry.width <= box.width + 0.5f &&
               (text.Fit() != TextFit::Wrap || entry.height <= box.height + 0.5f);
    };
    // Each try scales by how far it is off, so few sizes are drawn; the cache
    // keeps them for the frames that follow.
    while (text.Fit() != TextFit::Overflow && entry.texture != nullptr && !fits() &&
           pixelSize > 1) {
        // A label 300 wide in a box of 150 gives k = 0.5, so size 40 is retried at 20. The max
        // with 1 avoids dividing by zero.
        const float k = std::min(box.width / static_cast<float>(std::max(entry.width, 1)),
                                 text.Fit() == TextFit::Wrap
                                     ? box.height / static_cast<float>(std::max(entry.height, 1))
                                     : 1.0f);
        // The upper bound makes each try at least one pixel smaller, so the loop ends even when k
        // rounds to no change. It is entered only above size 1, which keeps the bounds in order.
        pixelSize = std::clamp(static_cast<int>(std::floor(static_cast<float>(pixelSize) * k)), 1,
                               pixelSize - 1);
        entry = device.Texts().Get(text.GetText(), pixelSize, column, wrap);
    }
    if (entry.texture == nullptr)
        return {};
    const float w = static_cast<float>(entry.width);
    const float h = static_cast<float>(entry.height);
    float x = column == 0   ? box.x
              : column == 1 ? box.x + (box.width - w) * 0.5f
                            : box.x + box.width - w;
    // Screen y grows upward, so the upper row is the one that adds the box's height.
    float y = row == 0   ? box.y + box.height - h
              : row == 1 ? box.y + (box.height - h) * 0.5f
                         : box.y;
    // Whole pixels keep glyphs crisp.
    return {entry, Rect{std::round(x), std::round(y), w, h}};
}

void DrawText(GraphicsDevice& device, const Text& text, const RectTransform& rt) {
    const PlacedText placed = PlaceText(device, text, rt);
    if (placed.entry.texture == nullptr)
        return;
    const Rect& r = placed.rect;
    device.DrawQuad(Quad{Vector2{r.x, r.y}, Vector2{r.x, r.y + r.height},
                         Vector2{r.x + r.width, r.y + r.height}, Vector2{r.x + r.width, r.y}},
                    placed.entry.texture, text.GetColor());
}

} // namespace

Rect TextScreenRect(GraphicsDevice& device, const Text& text, const RectTransform& rt) {
    return PlaceText(device, text, rt).rect;
}

void DrawCanvases(const Scene& scene, GraphicsDevice& device, int fromOrder, int toOrder) {
    for (Canvas* canvas : RootCanvasesInDrawOrder(scene)) {
        if (canvas->SortOrder() < fromOrder || canvas->SortOrder() >= toOrder)
            continue;
        canvas->UpdateRootTransform();
        WalkCanvas(*canvas, [&](const CanvasNode& node) {
            // A node without a rectangle draws nothing itself, but the walk still goes on to its
            // children.
            if (node.rect == nullptr)
                return;
            // Parts come in component order, so of two on one node the later covers the earlier.
            // Buttons match neither branch below.
            for (const CanvasNode::Part* p = node.partsBegin; p != node.partsEnd; ++p) {
                if (!p->component->Enabled() || p->component->IsDestroyed())
                    continue;
                if (p->kind == CanvasNode::Kind::Image)
                    DrawImage(device, static_cast<const Image&>(*p->component), *node.rect);
                else if (p->kind == CanvasNode::Kind::Text)
                    DrawText(device, static_cast<const Text&>(*p->component), *node.rect);
            }
        });
    }
}

} // namespace Engine
