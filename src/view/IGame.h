#pragma once

#include "levels/Level.h"

namespace Vantor::Quiltor {

class IGameBoard;
class IFigurePool;
class IConfig;

// What a view reads from its owner. Each is null until the owner has a level;
// the owner keeps them alive and replaces them whole at the next level.
class IGame {
public:
    virtual ~IGame() = default;

    virtual IGameBoard* GameBoard() const = 0;
    virtual IFigurePool* FigurePool() const = 0;
    virtual IConfig* Config() const = 0;
    virtual const Vantor::Quiltor::Level* Level() const = 0;
};

} // namespace Vantor::Quiltor
