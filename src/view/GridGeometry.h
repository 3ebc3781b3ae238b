#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "model/Position.h"

namespace Vantor::Quiltor::GridGeometry {

// sqrt(3) in single precision; the lattice axes are built from it.
inline constexpr float Sqrt3 = 1.7320509f;
// Height of a triangle's centroid above its base line, sqrt(3)/6.
inline constexpr float TriangleCentroidRaise = 0.28867513f;

// Where a cell sits in the world and how its sprite is turned about z.
struct CellPlacement {
    Engine::Vector3 position;
    float rotationDegrees = 0.0f;
};

// The lattice axes: (1, 0, 0) and the unit vector at 60 degrees, which the
// triangle grid halves so that neighbours in a row are half a unit apart.
Engine::Vector3 DefaultVectorX();
Engine::Vector3 DefaultVectorY();
Engine::Vector3 TriangleVectorX();
Engine::Vector3 TriangleVectorY();

// The lowest bit decides, so -1 is odd as well.
constexpr bool IsOdd(int x) {
    return (x & 1) != 0;
}

CellPlacement SquareCentre(Position cell);
CellPlacement HexagonCentre(Position cell, Engine::Vector3 vectorX, Engine::Vector3 vectorY);
CellPlacement TriangleCentre(Position cell, Engine::Vector3 vectorX, Engine::Vector3 vectorY);

// `offset` is the world point minus the board container's world position.
Position SquareCellAt(Engine::Vector2 offset);
// Axial rounding, each coordinate on its own: a cell owns the rhombus around
// its centre, not the hexagon.
Position HexagonCellAt(Engine::Vector2 offset, Engine::Vector3 vectorX, Engine::Vector3 vectorY);
// The two triangles of the row segment under the point; the nearer centroid wins
// and an exact tie goes to the right one.
Position TriangleCellAt(Engine::Vector2 world, Engine::Vector3 vectorX, Engine::Vector3 vectorY);

} // namespace Vantor::Quiltor::GridGeometry
