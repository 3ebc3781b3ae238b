/*
 * Builds the view for a game mode; any mode that EffectiveGameMode resolves to neither hexagon nor
 * triangle gets the square view.
 */
#include "view/ViewFactory.h"

#include "view/GameViewHexagon.h"
#include "view/GameViewSquare.h"
#include "view/GameViewTriangle.h"

namespace Vantor::Quiltor {

std::shared_ptr<IView> BuildView(GameMode mode, IGame& game) {
    switch (EffectiveGameMode(mode)) {
    case GameMode::Hexagon:
        return std::make_shared<GameViewHexagon>(game);
    case GameMode::Triangle:
        return std::make_shared<GameViewTriangle>(game);
    default:
        return std::make_shared<GameViewSquare>(game);
    }
}

} // namespace Vantor::Quiltor
