#pragma once

#include "levels/GameMode.h"
#include "model/ModelFwd.h"
#include "model/Position.h"

#include <vector>

namespace Vantor::Quiltor {

// One way a pool figure can lie on the board, reached by pressing the rotation
// control from the figure's current orientation.
struct Orientation {
    // Presses, positive counter-clockwise (direction 1), negative clockwise;
    // the fewest that reach this shape.
    int Rotations = 0;
    // The figure those presses leave in the pool slot (up to translation).
    FigurePtr Figure;
    // Where each element lies relative to element 0, the anchor.
    std::vector<Position> Offsets;
};

// Every distinct shape that repeated presses of the rotation control give,
// starting with the figure as it is (Rotations 0). Shapes that coincide up to
// a translation of the grid, as with symmetric figures, appear once, under the
// shortest press count.
std::vector<Orientation> EnumerateOrientations(const FigurePtr& figure, GameMode mode);

} // namespace Vantor::Quiltor
