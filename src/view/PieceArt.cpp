/*
 * Paints small textures whose alpha carries the picture. Outline, Mark, SoftShape and RoundedRing
 * each look in a static cache first and, on a miss, hand Paint a function that gives the coverage
 * at a point. Shape pictures go through PaintShapeBox, which converts box coordinates to the
 * shape's own units. Callers share the cached textures, so changing one changes it for everyone
 * who draws it.
 */
#include "view/PieceArt.h"

#include "engine/render/Texture2D.h"
#include "levels/ColorDifference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

namespace Vantor::Quiltor::PieceArt {

namespace {

struct Point {
    float x, y;
};
using Polygon = std::vector<Point>;

// Even-odd test: counts the edges crossed by a ray going right from the point. The half-open
// comparison of y skips level edges, so the division never meets b.y == a.y, and it keeps a corner
// shared by two edges from being miscounted. An empty polygon gives false.
bool Inside(const Polygon& polygon, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// The shape's corners in its own units (see ShapeBounds).
Polygon ShapeCorners(Engine::SpriteShape shape) {
    switch (shape) {
    case Engine::SpriteShape::Hexagon:
        return {{0.0f, 0.57735026f},  {0.5f, 0.28867513f},   {0.5f, -0.28867513f},
                {0.0f, -0.57735026f}, {-0.5f, -0.28867513f}, {-0.5f, 0.28867513f}};
    case Engine::SpriteShape::Triangle:
        return {{-0.5f, -0.28867513f}, {0.5f, -0.28867513f}, {0.0f, 0.57735026f}};
    case Engine::SpriteShape::Square:
    default:
        return {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    }
}

Polygon Scaled(const Polygon& polygon, float k) {
    Polygon out = polygon;
    for (Point& p : out) {
        p.x *= k;
        p.y *= k;
    }
    return out;
}

// Coverage of each pixel by `inside` (coordinates in the unit box [0, 1]²,
// y up), 4 x 4 samples a pixel, as white with that alpha.
std::shared_ptr<Engine::Texture2D> Paint(int width, int height,
                                         const std::function<float(float, float)>& inside) {
    auto texture =
        std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA32);
    constexpr int samples = 4;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            // Samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel each way; a hard edge covering 8
            // of the 16 gives alpha 0.5.
            float sum = 0.0f;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    sum += inside((px + (sx + 0.5f) / samples) / width,
                                  (py + (sy + 0.5f) / samples) / height);
            texture->SetPixel(px, py, {1.0f, 1.0f, 1.0f, sum / (samples * samples)});
        }
    texture->Apply();
    return texture;
}

// A picture of the shape's box, `inside` given in the shape's own units.
std::shared_ptr<Engine::Texture2D> PaintShapeBox(Engine::SpriteShape shape, int width,
                                                 const std::function<float(float, float)>& inside) {
    const Engine::Rect b = Engine::ShapeBounds(shape);
    // Height follows the box's aspect: a box 1 wide and 0.866 high at width 128 gives 111. A very
    // flat box still gets one row.
    const int height = std::max(1, static_cast<int>(std::lround(width * b.height / b.width)));
    return Paint(width, height,
                 [&](float u, float v) { return inside(b.x + u * b.width, b.y + v * b.height); });
}

// Clamping t to the ends of the segment rounds its caps. For the level bar of the plus, (0.45,
// 0.05) clamps to t = 1 and leaves 0.03 and 0.05, whose squares sum to 0.0034, within 0.01, so it
// is covered. The two ends must differ, or the division is by zero.
float Segment(float x, float y, float ax, float ay, float bx, float by, float half) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = x - (ax + t * dx), ey = y - (ay + t * dy);
    return ex * ex + ey * ey <= half * half ? 1.0f : 0.0f;
}

Polygon Star(float outer, float inner) {
    Polygon star;
    for (int i = 0; i < 10; ++i) {
        const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
        const float r = i % 2 == 0 ? outer : inner;
        star.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return star;
}

// Symbol `index` at (x, y) of a box from -0.5 to 0.5 each way.
float MarkCoverage(int index, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    switch (index) {
    case 0: // dot
        return r <= 0.34f ? 1.0f : 0.0f;
    case 1: // ring
        return r <= 0.42f && r >= 0.25f ? 1.0f : 0.0f;
    case 2: // plus
        return std::max(Segment(x, y, -0.42f, 0.0f, 0.42f, 0.0f, 0.1f),
                        Segment(x, y, 0.0f, -0.42f, 0.0f, 0.42f, 0.1f));
    case 3: // cross
        return std::max(Segment(x, y, -0.32f, -0.32f, 0.32f, 0.32f, 0.1f),
                        Segment(x, y, -0.32f, 0.32f, 0.32f, -0.32f, 0.1f));
    case 4: // square
        return std::abs(x) <= 0.3f && std::abs(y) <= 0.3f ? 1.0f : 0.0f;
    case 5: // diamond
        return std::abs(x) + std::abs(y) <= 0.44f ? 1.0f : 0.0f;
    case 6: { // star
        static const Polygon star = Star(0.48f, 0.2f);
        return Inside(star, x, y) ? 1.0f : 0.0f;
    }
    default: // two bars
        return std::abs(x) <= 0.4f && std::abs(std::abs(y) - 0.17f) <= 0.085f ? 1.0f : 0.0f;
    }
}

} // namespace

std::shared_ptr<Engine::Texture2D> Outline(Engine::SpriteShape shape, float thickness) {
    static std::map<std::pair<int, int>, std::shared_ptr<Engine::Texture2D>> made;
    // The key holds the thickness in whole thousandths, so values that truncate alike share the
    // picture painted first.
    auto& texture = made[{static_cast<int>(shape), static_cast<int>(thickness * 1000.0f)}];
    if (!texture) {
        const Polygon outer = ShapeCorners(shape);
        // The inner edge lies `thickness` inside every side: the shape scaled
        // about its centroid by the ratio of the inner to the outer inradius.
        const float inradius = shape == Engine::SpriteShape::Triangle ? 0.28867513f : 0.5f;
        // A square's rim of 0.1 scales by 1 - 0.1 / 0.5 = 0.8, putting the inner edge at 0.4; a
        // triangle's scales by about 0.654. A thickness at or past the inradius gives scale 0, so
        // the inner shape vanishes and the picture is filled.
        const Polygon inner = Scaled(outer, std::max(0.0f, 1.0f - thickness / inradius));
        texture = PaintShapeBox(shape, 128, [&](float x, float y) {
            return Inside(outer, x, y) && !Inside(inner, x, y) ? 1.0f : 0.0f;
        });
    }
    return texture;
}

std::shared_ptr<Engine::Texture2D> Mark(int index) {
    static std::array<std::shared_ptr<Engine::Texture2D>, MarkCount> made;
    // % keeps the sign of a negative index, so the second step lifts it: -1 gives 7, and 9 gives
    // 1.
    const int kind = ((index % MarkCount) + MarkCount) % MarkCount;
    if (!made[kind])
        made[kind] = Paint(
            64, 64, [kind](float u, float v) { return MarkCoverage(kind, u - 0.5f, v - 0.5f); });
    return made[kind];
}

std::shared_ptr<Engine::Texture2D> SoftShape(Engine::SpriteShape shape) {
    static std::map<int, std::shared_ptr<Engine::Texture2D>> made;
    auto& texture = made[static_cast<int>(shape)];
    if (!texture) {
        // Alpha rises with the distance inside the (convex, clockwise) shape,
        // smoothly, over a band at its rim.
        const Polygon corners = ShapeCorners(shape);
        constexpr float feather = 0.16f;
        texture = PaintShapeBox(shape, 96, [&](float x, float y) {
            float inside = 1e9f;
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Point a = corners[j], b = corners[i];
                const float ex = b.x - a.x, ey = b.y - a.y;
                const float length = std::sqrt(ex * ex + ey * ey);
                // The cross product gives the distance to the edge's line; abs drops the winding
                // and Inside supplies the sign. The smallest value is the depth inside a convex
                // shape, and an outside point ends at or below zero, so its alpha is 0.
                inside = std::min(inside, std::abs((x - a.x) * ey - (y - a.y) * ex) / length *
                                              (Inside(corners, x, y) ? 1.0f : -1.0f));
            }
            // Smoothstep over the band: a depth of 0.04 gives t = 0.25 and alpha 0.156, 0.08 gives
            // 0.5, and 0.16 or more gives 1.
            const float t = std::clamp(inside / feather, 0.0f, 1.0f);
            return t * t * (3.0f - 2.0f * t);
        });
    }
    return texture;
}

std::shared_ptr<Engine::Texture2D> RoundedRing(int width, int height, float radius,
                                               float thickness) {
    // Every level start asks for the same few; painting one costs milliseconds.
    static std::map<std::tuple<int, int, float, float>, std::shared_ptr<Engine::Texture2D>> made;
    auto& texture = made[{width, height, radius, thickness}];
    if (texture)
        return texture;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Distance outside a rounded rectangle inset by `inset`, in pixels.
    const auto outside = [&](float x, float y, float inset) {
        const float r = std::max(0.0f, radius - inset);
        // Half sides of the core rectangle whose corners are the arc centres; shrinking r with the
        // inset keeps both arcs concentric. For 100 x 60, radius 10 and thickness 4, hx is 40 for
        // both edges, and on the middle row the outer edge lies at x = 0 and the inner at x = 4.
        const float hx = w * 0.5f - inset - r, hy = h * 0.5f - inset - r;
        const float qx = std::abs(x - w * 0.5f) - hx, qy = std::abs(y - h * 0.5f) - hy;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
    texture = Paint(width, height, [&](float u, float v) {
        const float x = u * w, y = v * h;
        return outside(x, y, 0.0f) <= 0.0f && outside(x, y, thickness) > 0.0f ? 1.0f : 0.0f;
    });
    return texture;
}

// A tie goes to the dark ink. The test compares pure black and white, while the inks returned are
// translucent.
Engine::Color MarkInk(Engine::Color fill) {
    // Black or white against the fill, whichever has the higher contrast.
    return ContrastRatio(fill, Engine::Color::Black()) >=
                   ContrastRatio(fill, Engine::Color::White())
               ? Engine::Color{0.08f, 0.08f, 0.1f, 0.75f}
               : Engine::Color{1.0f, 1.0f, 1.0f, 0.9f};
}

} // namespace Vantor::Quiltor::PieceArt
