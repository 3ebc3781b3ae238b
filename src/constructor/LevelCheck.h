#pragma once

#include "levels/GameMode.h"
#include "model/FigurePoolElement.h"

#include <string>
#include <vector>

namespace Vantor::Quiltor {

class IGameBoard;
class Level;

// What the solver says against a board and its pool, one line each: a figure
// that fits nowhere on the empty board in any turn, and no way to place all
// the figures at once. Empty when the level can be solved.
std::vector<std::string> SolvabilityWarnings(const IGameBoard& board,
                                             const std::vector<FigurePoolElement>& pool,
                                             GameMode mode);
// The same for a level as the play scene opens it. A level that cannot be
// built gets the builder's fault as its one line.
std::vector<std::string> SolvabilityWarnings(const Level& level);

} // namespace Vantor::Quiltor
