/*
 * Stands between the current level's spawner and the rest of the game: it passes the spawner's
 * events on as its own, so listeners subscribe here once and stay connected when a level replaces
 * the spawner. InitializeSpawner must run before Handle. The selection seen on the way through is
 * kept, and Rotate uses it to name the figure to turn.
 */
#include "input/InputHandler.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "input/Spawner.h"

#include <stdexcept>

namespace Vantor::Quiltor {

void InputHandler::InitializeSpawner(std::shared_ptr<IGameBoard> gameBoard,
                                     std::shared_ptr<IView> view,
                                     std::shared_ptr<IFigurePool> figurePool) {
    // The old spawner goes with its level; owning it means its events stop with it.
    const Engine::Scene* scene = GetNode().GetScene();
    // Looked up before the spawner is replaced, so a throw here leaves the previous one in place.
    const Engine::Camera* camera = scene != nullptr ? Engine::Camera::MainOf(*scene) : nullptr;
    if (camera == nullptr)
        throw std::runtime_error("InputHandler: the scene has no main camera");
    spawner_ = std::make_unique<Spawner>(std::move(gameBoard), std::move(view),
                                         std::move(figurePool), GetInput(), GetTime(), *camera);
    spawner_->Drag().Subscribe(this, &InputHandler::Spawner_Drag);
    spawner_->Drop().Subscribe(this, &InputHandler::Spawner_Drop);
    spawner_->SelectFigure().Subscribe(this, &InputHandler::Spawner_SelectFigure);
}

void InputHandler::Handle() {
    if (spawner_ == nullptr)
        throw std::logic_error("InputHandler: Handle called before InitializeSpawner");
    spawner_->Handle();
}

void InputHandler::Rotate(std::int32_t direction) {
    // With no figure selected, a rotation request is dropped silently.
    if (selectedFigureIndex_ == -1 || !rotateFigure_.HasSubscribers())
        return;
    RotationArgs args(selectedFigureIndex_, direction);
    rotateFigure_.Raise(this, args);
}

void InputHandler::Spawner_Drag(const void*, SpawnerArgs& e) {
    drag_.Raise(this, e);
}

void InputHandler::Spawner_Drop(const void*, SpawnerArgs& e) {
    drop_.Raise(this, e);
}

void InputHandler::Spawner_SelectFigure(const void*, FigureSelectArgs& e) {
    // Stored before passing the event on, so a listener that calls Rotate or SelectedFigureIndex
    // already works with the new figure; -1 stops rotation.
    selectedFigureIndex_ = e.FigureIndex();
    selectFigure_.Raise(this, e);
}

} // namespace Vantor::Quiltor
