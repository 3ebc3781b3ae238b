/*
 * Turns raw pointer input into select, drag and drop events. It expects Handle once per frame,
 * because presses and releases are read as one-frame signals. While idle, a press outside the pool
 * tries a pick-up at once, whereas one inside it waits to become a tap, a hold or a move. A
 * successful pick-up switches to dragging, which raises drags until the release raises the drop
 * and returns to idle. The selected index links the two phases and must be set before dragging
 * begins.
 */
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
    // Goes through the member because the parameter has been moved from by now.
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

// Only a press caught by the pool stays pending across frames; PickUp spends any other in the
// frame it arrives. The release is read before a new press, so it settles the earlier one.
void Spawner::HandleIdle() {
    // Tap: a press released before it turned into a drag.
    if (input_.GetMouseButtonUp(0) && isMouseKeyDown_)
        Tap();

    if (input_.GetMouseButtonDown(0)) {
        mouseStartPosition_ = input_.MousePosition();
        mouseStartTime_ = time_.TimeSinceLevelLoad();
        isMouseKeyDown_ = true;
        // A placed figure's slot still holds the press back.
        isPoolCatching_ = view_->WasPointInPoolRect(mouseStartPosition_.XY(), pressedSlot_);
        if (!isPoolCatching_)
            pressedSlot_ = -1;
    }
    // A press and its release within one frame (a quick click, a touchpad tap).
    const bool tapped = input_.GetMouseButtonTapped(0);

    if (!isMouseKeyDown_)
        return;
    bool moved = false;
    if (isPoolCatching_) {
        if (tapped) {
            Tap();
            return;
        }
        // Passing either limit ends the wait: after 0.3 s and 20 pixels the press stays pending,
        // after 0.3 s and 60 pixels it goes on with moved set.
        const bool held = time_.TimeSinceLevelLoad() - mouseStartTime_ > HoldSeconds;
        moved = Engine::Vector3::Distance(mouseStartPosition_, input_.MousePosition()) > MovePixels;
        if (!held && !moved)
            return;
    }
    PickUp(moved);
    // Its release is gone by the next frame: the drop happens now.
    if (tapped && statement_ == SpawnerStatements::dragging)
        HandleDragging();
}

void Spawner::Tap() {
    isMouseKeyDown_ = false;
    const auto& elements = figurePool_->FigurePoolElements();
    int slot = -1;
    // The release position counts, not the press, so sliding slightly into the next slot selects
    // that one. The slot is used as an index only after a hit.
    if (view_->WasPointInPoolRect(input_.MousePosition().XY(), slot) && !elements[slot].Placed()) {
        selectedFigureIndex_ = slot;
        RaiseSelectFigure(slot);
    }
}

void Spawner::PickUp(bool moved) {
    // Cleared before the outcome is known, so a press that finds nothing is not tried again next
    // frame.
    isMouseKeyDown_ = false;
    pressedOnBoard_ = false;
    const auto& elements = figurePool_->FigurePoolElements();
    const Engine::Vector2 point = input_.MousePosition().XY();
    int slot = -1;
    // A quick flick leaves the strip before a frame sees it move far enough.
    if (moved && pressedSlot_ >= 0 && !elements[pressedSlot_].Placed()) {
        statement_ = SpawnerStatements::dragging;
        selectedFigureIndex_ = pressedSlot_;
        // Subscribers get -1 while selectedFigureIndex_ keeps the carried figure for
        // HandleDragging.
        RaiseSelectFigure(-1);
        return;
    }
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
    // Drag events carry a pool index, so the board's figure is matched to its pool element by
    // pointer.
    for (std::size_t j = 0; j < elements.size(); ++j) {
        if (elements[j].Figure() == figure) {
            statement_ = SpawnerStatements::dragging;
            selectedFigureIndex_ = static_cast<std::int32_t>(j);
            // A press held back by the pool may end over a placed figure; that must not pass for a
            // tap on the board.
            pressedOnBoard_ = !isPoolCatching_;
            RaiseSelectFigure(-1);
        }
    }
}

bool Spawner::WasTapOnBoard() const {
    // Both limits are inclusive here: a release at exactly 0.5 s and 50 pixels is still a tap.
    return pressedOnBoard_ && time_.TimeSinceLevelLoad() - mouseStartTime_ <= HoldSeconds &&
           Engine::Vector3::Distance(mouseStartPosition_, input_.MousePosition()) <= MovePixels;
}

void Spawner::HandleDragging() {
    // The index is not checked; each path into dragging sets it first.
    const FigurePtr& figure = figurePool_->FigurePoolElements()[selectedFigureIndex_].Figure();
    const Engine::Vector2 center = figure->LocalCenter();
    const Engine::Vector3 centerOnScreen =
        cachedCamera_.WorldToScreenPoint(Engine::Vector3(center.x, center.y, 0.0f));
    const Engine::Vector3 originOnScreen =
        cachedCamera_.WorldToScreenPoint(Engine::Vector3::Zero());
    // Subtracting the projected origin leaves only the offset of the figure's centre, in pixels.
    const Engine::Vector2 displacement = (centerOnScreen - originOnScreen).XY();

    // Subscribers of a drop see the spawner idle already.
    Engine::Event<SpawnerArgs>* event = &drag_;
    bool toPool = false;
    if (input_.GetMouseButtonUp(0)) {
        statement_ = SpawnerStatements::idle;
        event = &drop_;
        // A tap on a placed figure takes it off the board: let go where it was
        // lifted, it would land a tenth of the screen higher.
        toPool = WasTapOnBoard();
        pressedOnBoard_ = false;
    }
    // Without subscribers only the event is skipped; a release has already ended the drag.
    if (!event->HasSubscribers())
        return;
    // Puts the figure's centre, not its origin, above the pointer. With a screen 1000 high,
    // pointer (300, 200) and displacement (40, 20), the anchor is (260, 280).
    const Engine::Vector2 anchor = input_.MousePosition().XY() + FigureDragOffset() - displacement;
    SpawnerArgs args(anchor, selectedFigureIndex_, toPool);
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
