#pragma once

#include "input/IRotationHandler.h"
#include "input/ISpawner.h"

#include <cstdint>
#include <memory>

namespace Vantor::Quiltor {

class IGameBoard;
class IFigurePool;
class IView;

// The play scene's single input relay: it owns the current level's spawner.
class IInputHandler : public ISpawner, public IRotationHandler {
public:
    // Replaces the spawner with a new one for this level's board, view and pool.
    virtual void InitializeSpawner(std::shared_ptr<IGameBoard> gameBoard,
                                   std::shared_ptr<IView> view,
                                   std::shared_ptr<IFigurePool> figurePool) = 0;
    // The figure the rotation controls turn; -1 when none is selected.
    virtual std::int32_t SelectedFigureIndex() const = 0;
};

} // namespace Vantor::Quiltor
