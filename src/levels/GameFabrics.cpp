/*
 * Chooses the board builder for a level's grid kind and runs it. BuildLevel gets a factory from
 * CreateGameFabric, has it make a builder of the level's size, and then picks growth from the seed
 * or building from the authored cells. The factories hold no state.
 */
#include "levels/GameFabrics.h"

#include "levels/GameBoardBuilderHexagon.h"
#include "levels/GameBoardBuilderSquare.h"
#include "levels/GameBoardBuilderTriangle.h"
#include "levels/Level.h"

namespace Vantor::Quiltor {

std::unique_ptr<IGameBoardBuilder> SquareGameFabric::BuildGameBoard(int sizeX, int sizeY) const {
    return std::make_unique<GameBoardBuilderSquare>(sizeX, sizeY);
}

std::unique_ptr<IGameBoardBuilder> HexagonGameFabric::BuildGameBoard(int sizeX, int sizeY) const {
    return std::make_unique<GameBoardBuilderHexagon>(sizeX, sizeY);
}

std::unique_ptr<IGameBoardBuilder> TriangleGameFabric::BuildGameBoard(int sizeX, int sizeY) const {
    return std::make_unique<GameBoardBuilderTriangle>(sizeX, sizeY);
}

std::unique_ptr<IAbstractGameFabric> CreateGameFabric(GameMode mode) {
    switch (mode) {
    case GameMode::Triangle:
        return std::make_unique<TriangleGameFabric>();
    case GameMode::Hexagon:
        return std::make_unique<HexagonGameFabric>();
    default:
        // Square has no case of its own: it lands here along with any number that is no known
        // kind.
        return std::make_unique<SquareGameFabric>();
    }
}

BoardBuild BuildLevel(const Level& level) {
    // The factory is gone after this statement, the builder lives on until the board is returned.
    const auto builder = CreateGameFabric(level.GameMode)->BuildGameBoard(level.SizeX, level.SizeY);
    return level.isGenerated ? builder->BuildRandom(level) : builder->BuildByLevel(level);
}

} // namespace Vantor::Quiltor
