#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "input/ISpawner.h"
#include "input/SpawnerStatements.h"
#include "model/FigurePoolArgs.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Camera;
class Input;
class Time;
} // namespace Engine

namespace Vantor::Quiltor {

class IGameBoard;
class IFigurePool;
class IView;

// The pointer state machine of one level. It only reads the board and the
// pool; what a drop does is the controller's business.
class Spawner final : public ISpawner {
public:
    // Reads the pointer from `input` and the scene time from `time`; `camera` is
    // the scene's main camera. All three outlive the spawner.
    Spawner(std::shared_ptr<IGameBoard> gameboard, std::shared_ptr<IView> view,
            std::shared_ptr<IFigurePool> figurePool, const Engine::Input& input,
            const Engine::Time& time, const Engine::Camera& camera);
    ~Spawner() override;
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    Engine::Event<SpawnerArgs>& Drag() override { return drag_; }
    Engine::Event<SpawnerArgs>& Drop() override { return drop_; }
    Engine::Event<FigureSelectArgs>& SelectFigure() override { return selectFigure_; }
    void Handle() override;

    SpawnerStatements Statement() const { return statement_; }
    std::int32_t SelectedFigureIndex() const { return selectedFigureIndex_; }

    static constexpr float HoldSeconds = 0.5f;
    static constexpr float MovePixels = 50.0f;

private:
    void HandleIdle();
    void HandleDragging();
    // A press let go before it became a drag: selects the unplaced figure in the
    // slot under the pointer.
    void Tap();
    // The pick-up at the pointer as it is now; a flick out of the pool carries
    // the figure pressed on, wherever the pointer has got to.
    void PickUp(bool moved);
    // A press on a placed figure, let go within the tap limits.
    bool WasTapOnBoard() const;
    void FigurePool_FigurePlacedToPool(const void* sender, FigurePoolArgs& e);
    void RaiseSelectFigure(std::int32_t figureIndex);
    // The carried figure floats a tenth of the screen height above the pointer.
    Engine::Vector2 FigureDragOffset() const;

    Engine::Event<SpawnerArgs> drag_;
    Engine::Event<SpawnerArgs> drop_;
    Engine::Event<FigureSelectArgs> selectFigure_;
    std::shared_ptr<IView> view_;
    std::shared_ptr<IFigurePool> figurePool_;
    std::shared_ptr<IGameBoard> gameboard_;
    SpawnerStatements statement_ = SpawnerStatements::idle;
    std::int32_t selectedFigureIndex_ = -1;
    const Engine::Input& input_;
    const Engine::Time& time_;
    const Engine::Camera& cachedCamera_;
    Engine::Vector3 mouseStartPosition_;
    float mouseStartTime_ = 0.0f;
    bool isMouseKeyDown_ = false;
    bool isPoolCatching_ = false;
    // The slot the pending press began in, -1 outside every slot.
    int pressedSlot_ = -1;
    // The carried figure was picked up from the board by the press itself.
    bool pressedOnBoard_ = false;
};

} // namespace Vantor::Quiltor
