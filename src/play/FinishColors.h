#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace Vantor::Quiltor {

class Level;

// The colour a cell of figure number `number` (1 to `count`) of a generated
// level turns when the level is solved.
Engine::Color GeneratedFinishColor(int number, int count);
// Every colour the solved board of `level` shows on its cells.
std::vector<Engine::Color> FinishColors(const Level& level);

// The backdrop for the picture of the solved level: the level's own
// background when every finished cell stands out from it by 3 : 1, else the
// one of it, a dark and a light backdrop on which the weakest cell stands out
// most.
Engine::Color PictureBackdrop(const Level& level);
// The rim drawn round each finished cell when even that backdrop leaves a cell
// under 3 : 1 (cells from dark to light): dark or light, whichever stands out
// from the backdrop more. Clear when the colours stand out on their own.
Engine::Color PictureCellRim(const Level& level);

} // namespace Vantor::Quiltor
