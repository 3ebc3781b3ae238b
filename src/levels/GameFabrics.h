/*
 * Declares one stateless factory per grid kind, each returning a new board builder of the given
 * size that the caller owns, so that code choosing a kind needs only the common interface.
 */
#pragma once

#include "levels/IAbstractGameFabric.h"

namespace Vantor::Quiltor {

class SquareGameFabric final : public IAbstractGameFabric {
public:
    std::unique_ptr<IGameBoardBuilder> BuildGameBoard(int sizeX, int sizeY) const override;
};

class HexagonGameFabric final : public IAbstractGameFabric {
public:
    std::unique_ptr<IGameBoardBuilder> BuildGameBoard(int sizeX, int sizeY) const override;
};

class TriangleGameFabric final : public IAbstractGameFabric {
public:
    std::unique_ptr<IGameBoardBuilder> BuildGameBoard(int sizeX, int sizeY) const override;
};

} // namespace Vantor::Quiltor
