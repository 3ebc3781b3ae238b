#pragma once

#include "levels/GameMode.h"
#include "levels/IGameBoardBuilder.h"

#include <memory>

namespace Vantor::Quiltor {

// Hands out the builder of one grid kind. The view of the kind is made by the
// presentation layer, which the level code does not link against.
class IAbstractGameFabric {
public:
    virtual ~IAbstractGameFabric() = default;

    virtual std::unique_ptr<IGameBoardBuilder> BuildGameBoard(int sizeX, int sizeY) const = 0;
};

// Triangle and Hexagon give their own factories; every other value squares.
std::unique_ptr<IAbstractGameFabric> CreateGameFabric(GameMode mode);

// The level built by its grid kind's builder: grown from its seed when it is
// generated, from its own cells otherwise.
BoardBuild BuildLevel(const Level& level);

} // namespace Vantor::Quiltor
