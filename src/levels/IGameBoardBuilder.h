#pragma once

#include "levels/BoardBuild.h"

namespace Vantor::Quiltor {

class Level;

// Turns a level description into cells and figures.
class IGameBoardBuilder {
public:
    virtual ~IGameBoardBuilder() = default;

    // An authored level: its own cells, completed by seeded growth. Uses the
    // level's SizeX and SizeY.
    virtual BoardBuild BuildByLevel(const Level& level) const = 0;
    // Every cell active, not a wall, not inverse; no figures.
    virtual CellGrid BuildBlank(int sizeX, int sizeY) const = 0;
    // A generated level: the whole board grown from level.Seed over the
    // builder's own size.
    virtual BoardBuild BuildRandom(const Level& level) const = 0;
};

} // namespace Vantor::Quiltor
