#pragma once

#include "engine/scene/Component.h"
#include "input/IInputHandler.h"

#include <cstdint>
#include <memory>

namespace Vantor::Quiltor {

// The play scene's input component: it polls the level's spawner, relays its
// events under its own name and turns the rotation controls into requests for
// the selected figure.
class InputHandler : public Engine::Component, public IInputHandler {
public:
    void InitializeSpawner(std::shared_ptr<IGameBoard> gameBoard, std::shared_ptr<IView> view,
                           std::shared_ptr<IFigurePool> figurePool) override;

    Engine::Event<SpawnerArgs>& Drag() override { return drag_; }
    Engine::Event<SpawnerArgs>& Drop() override { return drop_; }
    Engine::Event<FigureSelectArgs>& SelectFigure() override { return selectFigure_; }
    Engine::Event<RotationArgs>& RotateFigure() override { return rotateFigure_; }
    // Requires InitializeSpawner first.
    void Handle() override;

    // Entry point of the rotation controls; only the sign of `direction` matters downstream.
    void Rotate(std::int32_t direction);

    std::int32_t SelectedFigureIndex() const override { return selectedFigureIndex_; }
    // The current level's spawner; null before the first InitializeSpawner.
    ISpawner* CurrentSpawner() const { return spawner_.get(); }

private:
    void Spawner_Drag(const void* sender, SpawnerArgs& e);
    void Spawner_Drop(const void* sender, SpawnerArgs& e);
    void Spawner_SelectFigure(const void* sender, FigureSelectArgs& e);

    Engine::Event<SpawnerArgs> drag_;
    Engine::Event<SpawnerArgs> drop_;
    Engine::Event<RotationArgs> rotateFigure_;
    Engine::Event<FigureSelectArgs> selectFigure_;
    std::unique_ptr<ISpawner> spawner_;
    std::int32_t selectedFigureIndex_ = -1;
};

} // namespace Vantor::Quiltor
