#pragma once

#include "engine/math/Color.h"
#include "engine/render/SpriteShape.h"

#include <memory>

namespace Engine {
class Texture2D;
} // namespace Engine

namespace Vantor::Quiltor {

// Pictures drawn in code for the pieces: the rim of a cell shape (drop
// preview, hint), the small symbol that tells figures apart without colour,
// and a soft blob for the shadow of a carried figure. Each is white, to be
// tinted, and made once per kind; a sprite draws it into its shape's box.
namespace PieceArt {

// Kinds of mark; a figure index picks one modulo the count.
inline constexpr int MarkCount = 8;

// The shape's outline, `thickness` a share of the shape's width.
std::shared_ptr<Engine::Texture2D> Outline(Engine::SpriteShape shape, float thickness);
// Symbol `index` (0 to MarkCount - 1, taken modulo): dot, ring, plus, cross,
// square, diamond, star, two bars. Each looks the same turned by half a turn,
// as the point-down triangles of a figure are.
std::shared_ptr<Engine::Texture2D> Mark(int index);
// The shape blurred at its rim, for shadows.
std::shared_ptr<Engine::Texture2D> SoftShape(Engine::SpriteShape shape);
// A rounded-rectangle ring of the given size in pixels, painted once per size.
std::shared_ptr<Engine::Texture2D> RoundedRing(int width, int height, float radius,
                                               float thickness);

// Dark or light ink for a mark drawn on `fill`, whichever stands out more.
Engine::Color MarkInk(Engine::Color fill);

} // namespace PieceArt

} // namespace Vantor::Quiltor
