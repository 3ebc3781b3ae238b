#pragma once

#include "levels/GameMode.h"

#include <memory>

namespace Vantor::Quiltor {

class FigurePool;
class GameBoard;
class Level;

// A level as the play scene opens it: built by its grid kind's builder, the
// pool turned by the opening shuffle, nothing placed yet.
struct OpenedLevel {
    GameMode Mode = GameMode::Square;
    std::shared_ptr<GameBoard> Board;
    std::shared_ptr<FigurePool> Pool;
};

// The play scene's shuffle seed.
inline constexpr int PoolShuffleSeed = 124;

// Throws whatever building the level throws.
OpenedLevel OpenLevel(const Level& level);

} // namespace Vantor::Quiltor
