#pragma once

#include "levels/GameMode.h"
#include "model/FigurePoolElement.h"
#include "model/ModelFwd.h"

#include <functional>
#include <vector>

namespace Vantor::Quiltor {

class IFigurePool;

// The rotation control's rule without a screen in between: every element's
// cell centre is turned by one RotationAngle step about the anchor's centre,
// moved on by one cell along X and read back as the cell it lands on. The
// figure is then rebuilt through GetNewFigure, so the anchor stays element 0.
// direction >= 0 turns counter-clockwise, as the controls' direction 1 does.
FigurePtr RotateFigure(const IFigure& figure, GameMode mode, int direction);

// Presses that bring a figure back to where it started: 4 on squares, 6 on
// hexagons and triangles.
int RotationSteps(const IFigure& figure);

// The play scene's opening shuffle: with a seeded generator, each pool figure
// in index order turns counter-clockwise while a fresh draw of Next(10) is
// above the turns it has had so far. Placed figures are left alone. `turned`,
// when given, hears of every turn with the figure's pool index.
void ShufflePool(IFigurePool& pool, GameMode mode, int seed,
                 const std::function<void(int figureIndex)>& turned = {});

} // namespace Vantor::Quiltor
