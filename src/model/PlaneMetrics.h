#pragma once

namespace Vantor::Quiltor {

// Row height of the hexagon and triangle lattices: sin 60 degrees as single
// precision computes it, one unit in the last place above the float nearest to
// sqrt(3)/2. Geometry and drawing both depend on this exact value.
inline constexpr float RowHeight = 0.86602545f;

// Flat-to-flat height of a unit-wide hexagon, 2/sqrt(3) in single precision.
inline constexpr float HexagonHeight = 1.1547005f;

} // namespace Vantor::Quiltor
