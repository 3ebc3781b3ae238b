#pragma once

#include "model/ModelFwd.h"
#include "model/Position.h"

#include <cstddef>
#include <vector>

namespace Vantor::Quiltor {

// One move the player can take back: a drop or a press of a rotation control.
// It keeps the figure's pool slot as it was just before the move.
struct PlayStep {
    int FigureIndex = -1;
    // The figure object before the move; a rotation replaces it with a new one.
    FigurePtr Figure;
    // Presses of the rotation control since the level was built, for the saved play.
    int Turns = 0;
    bool Placed = false;
    Position PlacedCorePosition;
};

// The moves of the level in play, newest last. Undo takes them back one at a
// time, so every step is undone against the very board it was made on.
class PlayHistory {
public:
    // Steps beyond this forget the oldest: a bound on memory, not a rule of play.
    static constexpr std::size_t MaxSteps = 1000;

    void Record(PlayStep step);
    bool Empty() const { return steps_.empty(); }
    std::size_t Size() const { return steps_.size(); }
    // The newest step, removed. Requires !Empty().
    PlayStep TakeLast();
    void Clear() { steps_.clear(); }

private:
    std::vector<PlayStep> steps_;
};

} // namespace Vantor::Quiltor
