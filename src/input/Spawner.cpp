#include "input/Spawner.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigurePool.h"
#include "model/IGameBoard.h"
#include "view/IView.h"

namespace Vantor::Quiltor {

Spawner::Spawner(std::shared_ptr<IGameBoard> gameboard, std::shared_ptr<IView> view,
                 std::shared_ptr<IFigurePool> figurePool, const Engine::Input& input,
                 const Engine::Time& time, const Engine::Camera& camera)
    : view_(std::move(view)), figurePool_(std::move(figurePool)), gameboard_(std::move(gameboard)),
      input_(input), time_(time), cachedCamera_(camera) {
    figurePool_->FigurePlacedToPool().Subscribe(this, &Spawner::FigurePool_FigurePlacedToPool);
}

// The pool is shared and may outlive this spawner.
Spawner::~Spawner() {
    figurePool_->FigurePlacedToPool().Unsubscribe(this, &Spawner::FigurePool_FigurePlacedToPool);
}

void Spawner::Handle() {
    switch (statement_) {
    case SpawnerStatements::dragging:
        HandleDragging();
        break;
    case SpawnerStatements::idle:
        HandleIdle();
        break;
    default:
        break;
    }
}

void Spawner::HandleIdle() {
    const auto& elements = figurePool_->FigurePoolElements();
    int slot = -1;

    // Tap: a press released before it turned into a drag.
    if (input_.GetMouseButtonUp(0) && isMouseKeyDown_) {
        isMouseKeyDown_ = false;
        if (view_->WasPointInPoolRect(input_.MousePosition().XY(), slot) &&
            !elements[slot].Placed()) {
            selectedFigureIndex_ = slot;
            RaiseSelectFigure(slot);
        }
    }

    if (input_.GetMouseButtonDown(0)) {
        mouseStartPosition_ = input_.MousePosition();
        mouseStartTime_ = time_.TimeSinceLevelLoad();
        isMouseKeyDown_ = true;
        // A placed figure's slot still holds the press back.
        isPoolCatching_ = view_->WasPointInPoolRect(mouseStartPosition_.XY(), slot);
    }

    if (!isMouseKeyDown_)
        return;
    if (isPoolCatching_) {
        const bool held = time_.TimeSinceLevelLoad() - mouseStartTime_ > HoldSeconds;
        const bool moved =
            Engine::Vector3::Distance(mouseStartPosition_, input_.MousePosition()) > MovePixels;
        if (!held && !moved)
            return;
    }

    // Pick-up at the pointer as it is now, not where it was pressed.
    isMouseKeyDown_ = false;
    const Engine::Vector2 point = input_.MousePosition().XY();
    if (view_->WasPointInPoolRect(point, slot) && !elements[slot].Placed()) {
        statement_ = SpawnerStatements::dragging;
        selectedFigureIndex_ = slot;
        RaiseSelectFigure(-1);
    }

    const Position core = view_->GetCorePositionByScreenPosition(point);
    const CellPtr cell = gameboard_->Item(core.X, core.Y);
    if (cell == nullptr || cell->PlacedFigure() == nullptr)
        return;
    const FigurePtr figure = cell->PlacedFigure();
    for (std::size_t j = 0; j < elements.size(); ++j) {
        if (elements[j].Figure() == figure) {
            statement_ = SpawnerStatements::dragging;
            selectedFigureIndex_ = static_cast<std::int32_t>(j);
            RaiseSelectFigure(-1);
        }
    }
}

void Spawner::HandleDragging() {
    const FigurePtr& figure = figurePool_->FigurePoolElements()[selectedFigureIndex_].Figure();
    const Engine::Vector2 center = figure->LocalCenter();
    const Engine::Vector3 centerOnScreen =
        cachedCamera_.WorldToScreenPoint(Engine::Vector3(center.x, center.y, 0.0f));
    const Engine::Vector3 originOnScreen =
        cachedCamera_.WorldToScreenPoint(Engine::Vector3::Zero());
    const Engine::Vector2 displacement = (centerOnScreen - originOnScreen).XY();

    // Subscribers of a drop see the spawner idle already.
    Engine::Event<SpawnerArgs>* event = &drag_;
    if (input_.GetMouseButtonUp(0)) {
        statement_ = SpawnerStatements::idle;
        event = &drop_;
    }
    if (!event->HasSubscribers())
        return;
    const Engine::Vector2 anchor = input_.MousePosition().XY() + FigureDragOffset() - displacement;
    SpawnerArgs args(anchor, selectedFigureIndex_);
    event->Raise(this, args);
}

void Spawner::FigurePool_FigurePlacedToPool(const void*, FigurePoolArgs& e) {
    selectedFigureIndex_ = e.FigureIndex();
    RaiseSelectFigure(e.FigureIndex());
}

void Spawner::RaiseSelectFigure(std::int32_t figureIndex) {
    FigureSelectArgs args(figureIndex);
    selectFigure_.Raise(this, args);
}

Engine::Vector2 Spawner::FigureDragOffset() const {
    return {0.0f, static_cast<float>(input_.ScreenHeight()) / 10.0f};
}

} // namespace Vantor::Quiltor
