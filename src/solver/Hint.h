#pragma once

#include "levels/GameMode.h"
#include "model/FigurePoolElement.h"
#include "model/Position.h"

#include <vector>

namespace Vantor::Quiltor {

class IGameBoard;

// What a hint tells the player.
struct Hint {
    enum class Kinds {
        // Nothing to say: every figure is placed, or the board has no solution at all.
        None,
        // Select FigureIndex, press the rotation control Rotations times
        // (positive counter-clockwise) and drop its anchor on Anchor; Cells
        // are where it belongs.
        Place,
        // The placed figure FigureIndex stands in the way of every solution;
        // Cells are the cells it covers now.
        Lift,
    };
    Kinds Kind = Kinds::None;
    int FigureIndex = -1;
    int Rotations = 0;
    Position Anchor;
    std::vector<Position> Cells;
};

// The next step towards a solved board. The figures already placed are kept
// when a solution from here exists, and the hint places one unplaced figure:
// `preferredFigure` when it is unplaced (the selected one, say), else the
// lowest pool index. Otherwise it names a placed figure to lift: the first, in
// pool order, whose lifting alone leaves a solution, or failing that one that
// lies where no solution of the emptied board puts it.
Hint FindHint(const IGameBoard& board, const std::vector<FigurePoolElement>& pool, GameMode mode,
              int preferredFigure = -1);

} // namespace Vantor::Quiltor
