/*
 * Stateless conversions between cell coordinates and points in the plane for the three grids. The
 * centre functions go from cell to point and the CellAt functions back. For hexagons and triangles
 * both directions must be given the same pair of axes, or a point resolves to a different cell
 * than the one drawn there.
 */
#include "view/GridGeometry.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

namespace Vantor::Quiltor::GridGeometry {

namespace {

Engine::Vector3 Normalized(Engine::Vector3 v) {
    const float length = v.Magnitude();
    // A vector too short to have a usable direction becomes zero instead of being divided by
    // almost nothing.
    return length > 1e-5f ? v / length : Engine::Vector3::Zero();
}

float AngleDegrees(Engine::Vector3 from, Engine::Vector3 to) {
    const float denominator =
        std::sqrt(Engine::Vector3::Dot(from, from) * Engine::Vector3::Dot(to, to));
    if (denominator < 1e-15f)
        return 0.0f;
    float cosine = Engine::Vector3::Dot(from, to) / denominator;
    // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
    cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
    return std::acos(cosine) * 57.29578f;
}

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

} // namespace

Engine::Vector3 DefaultVectorX() {
    return {1.0f, 0.0f, 0.0f};
}
Engine::Vector3 DefaultVectorY() {
    // The sum (1, 1.732) has length 2, so the axis is (0.5, 0.866): unit length, 60 degrees from
    // the x axis.
    return Normalized(Engine::Vector3{0.0f, 1.0f, 0.0f} * Sqrt3 + DefaultVectorX());
}
Engine::Vector3 TriangleVectorX() {
    // Half a unit, because upright and turned triangles alternate along a row and neighbours lie
    // half a unit apart.
    return DefaultVectorX() * 0.5f;
}
Engine::Vector3 TriangleVectorY() {
    return (Engine::Vector3{0.0f, 1.0f, 0.0f} * Sqrt3 + DefaultVectorX()) * 0.5f;
}

CellPlacement SquareCentre(Position cell) {
    return {{static_cast<float>(cell.X), static_cast<float>(cell.Y), 0.0f}, 0.0f};
}

CellPlacement HexagonCentre(Position cell, Engine::Vector3 vectorX, Engine::Vector3 vectorY) {
    return {vectorX * static_cast<float>(cell.X) + vectorY * static_cast<float>(cell.Y), 0.0f};
}

CellPlacement TriangleCentre(Position cell, Engine::Vector3 vectorX, Engine::Vector3 vectorY) {
    Engine::Vector3 position =
        vectorX * static_cast<float>(cell.X) + vectorY * static_cast<float>(cell.Y);
    if (!IsOdd(cell.X))
        return {position, 0.0f};
    // Odd columns hold the turned triangles, whose centroid lies higher in the row than that of
    // the even ones.
    position += Engine::Vector3{0.0f, TriangleCentroidRaise, 0.0f};
    return {position, 180.0f};
}

Position SquareCellAt(Engine::Vector2 offset) {
    return {Engine::Mathf::RoundToInt(offset.x), Engine::Mathf::RoundToInt(offset.y)};
}

Position HexagonCellAt(Engine::Vector2 d, Engine::Vector3 vectorX, Engine::Vector3 vectorY) {
    const float theta = AngleDegrees(vectorX, vectorY);
    const float t = std::tan(theta * 0.017453292f);
    // Splits d along the slanted axes. For d = (2, 1.732) and 60 degrees, a is 2 - 1 = 1, the rest
    // (1, 1.732) has length 2, and the cell is (1, 2). This relies on vectorX being the unit x
    // axis and vectorY having length 1.
    const float a = d.x - d.y / t;
    const Engine::Vector2 r = d - Engine::Vector2{vectorX.x, vectorX.y} * a;
    // The length has lost its sign, so the side of the x axis restores it for negative rows.
    const float b = r.Magnitude() * Sign(d.y);
    return {Engine::Mathf::RoundToInt(a), Engine::Mathf::RoundToInt(b)};
}

Position TriangleCellAt(Engine::Vector2 world, Engine::Vector3 vectorX, Engine::Vector3 vectorY) {
    // A point far off any board (a pointer at 1e12) is no cell of it, and the
    // casts below could not hold its row.
    constexpr float Far = 1.0e8f;
    // Written as a negated test so that NaN, which fails both comparisons, is turned away as well.
    if (!(std::abs(world.x) < Far && std::abs(world.y) < Far))
        return {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    // Even centres lie exactly on multiples of vectorY.y; the raise moves them off that border, so
    // rounding errors can't drop them a row.
    const float d = (world.y + TriangleCentroidRaise) / vectorY.y;
    const int row = static_cast<int>(std::floor(d));
    const Engine::Vector3 point{world.x, world.y, 0.0f};
    // Slides the point back along the slanted axis, which removes the row's sideways shift;
    // doubling q.x then counts columns of half a unit.
    const Engine::Vector3 q = point - vectorY * d;
    const int left = static_cast<int>(std::floor(2.0f * q.x));
    const Position a{left, row};
    const Position b{left + 1, row};
    const float distanceA =
        Engine::Vector3::Distance(point, TriangleCentre(a, vectorX, vectorY).position);
    const float distanceB =
        Engine::Vector3::Distance(point, TriangleCentre(b, vectorX, vectorY).position);
    // The two candidates are neighbours, one upright and one turned, and the nearer centroid
    // decides; a tie goes to the right one.
    return distanceA < distanceB ? a : b;
}

} // namespace Vantor::Quiltor::GridGeometry
