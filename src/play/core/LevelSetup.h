#pragma once

#include "levels/GameMode.h"
#include "model/ModelFwd.h"
#include "model/Position.h"

#include <memory>
#include <vector>

namespace Vantor::Quiltor {

class FigurePool;
class GameBoard;
class Level;

// A figure as the builder cut it, before the shuffle turned it, and the cells
// it was cut from; the first is where its anchor element lies.
struct CutFigure {
    FigurePtr Figure;
    std::vector<Position> Cells;
};

// How the pool of an opened level starts.
enum class PoolStart {
    Shuffled, // turned by the opening shuffle, as the play scene shows it
    AsCut,    // as the builder cut the figures, for a caller that shuffles later or never
};

// A level as the play scene opens it: built by its grid kind's builder,
// nothing placed yet. Solution holds pool figure i as cut: putting each back
// on its cells solves the level.
struct OpenedLevel {
    GameMode Mode = GameMode::Square;
    std::shared_ptr<GameBoard> Board;
    std::shared_ptr<FigurePool> Pool;
    std::vector<CutFigure> Solution;
};

// The play scene's shuffle seed.
inline constexpr int PoolShuffleSeed = 124;

// Throws whatever building the level throws.
OpenedLevel OpenLevel(const Level& level, PoolStart start = PoolStart::Shuffled);

} // namespace Vantor::Quiltor
