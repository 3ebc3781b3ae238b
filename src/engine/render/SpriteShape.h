#pragma once

#include "engine/render/Rect.h"

namespace Engine {

// The unit shapes of the three grids.
enum class SpriteShape {
    Square,   // 1 x 1, centred
    Hexagon,  // 1 wide flat side to flat side, 1.1547005 tall, corners at top and bottom
    Triangle, // side 1, pointing up, centroid at the origin
};

// The shape's bounding box in its own units, around its origin.
constexpr Rect ShapeBounds(SpriteShape shape) {
    switch (shape) {
    case SpriteShape::Hexagon:
        return {-0.5f, -0.57735026f, 1.0f, 1.1547005f};
    case SpriteShape::Triangle:
        return {-0.5f, -0.28867513f, 1.0f, 0.8660254f};
    case SpriteShape::Square:
    default:
        return {-0.5f, -0.5f, 1.0f, 1.0f};
    }
}

} // namespace Engine
