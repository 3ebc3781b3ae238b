#include "play/HintButton.h"

#include "engine/time/Time.h"
#include "input/IInputHandler.h"
#include "input/SpawnerArgs.h"
#include "levels/Level.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigurePool.h"
#include "model/IFigureSprite.h"
#include "model/IGameBoard.h"
#include "play/core/ILevelResult.h"
#include "view/IGame.h"
#include "view/IView.h"

#include <cmath>
#include <numbers>

namespace Vantor::Quiltor {

namespace {

// Marks for a place hint lie between the board (z 1) and the figures (z 0);
// a flash over a placed figure lies in front of it, behind a carried one (-1).
constexpr float PlaceMarkZ = 0.5f;
constexpr float LiftMarkZ = -0.5f;

} // namespace

HintButton::HintButton(IGame& game, IInputHandler& inputHandler, std::function<IView*()> view,
                       std::function<ILevelResult*()> grading)
    : game_(game), inputHandler_(inputHandler), view_(std::move(view)),
      grading_(std::move(grading)) {}

void HintButton::Start() {
    inputHandler_.Drop().Subscribe(this, &HintButton::InputHandler_Drop);
    subscribed_ = true;
}

void HintButton::OnDestroy() {
    if (subscribed_)
        inputHandler_.Drop().Unsubscribe(this, &HintButton::InputHandler_Drop);
    subscribed_ = false;
}

void HintButton::ShowHint() {
    IGameBoard* board = game_.GameBoard();
    IFigurePool* pool = game_.FigurePool();
    IView* view = view_ ? view_() : nullptr;
    if (!board || !pool || !game_.Level() || !view)
        return;
    Clear();
    const Hint hint = FindHint(*board, pool->FigurePoolElements(), game_.Level()->GameMode,
                               inputHandler_.SelectedFigureIndex());
    if (hint.Kind == Hint::Kinds::None)
        return;
    if (ILevelResult* grading = grading_ ? grading_() : nullptr)
        grading->IncreaseAttempt();
    hinted_.Raise(this);

    hint_ = hint;
    markedPool_ = pool;
    pulseTime_ = 0.0f;
    if (hint.Kind == Hint::Kinds::Place) {
        const FigurePtr& figure = pool->FigurePoolElements()[hint.FigureIndex].Figure();
        color_ = figure->FigureElements().at(0)->Sprite()->Color();
        marks_.Show(GetNode(), *view, game_.Level()->GameMode, hint.Cells, color_, PlaceMarkZ);
        // Sending an unplaced figure "back" to the pool is how the pointer
        // logic learns to select it; nothing else changes.
        pool->SetPlacedStatus(hint.FigureIndex, false);
    } else {
        color_ = Engine::Color::White();
        marks_.Show(GetNode(), *view, game_.Level()->GameMode, hint.Cells, color_, LiftMarkZ);
    }
    Update();
}

void HintButton::Update() {
    if (marks_.Count() == 0)
        return;
    // A new level came without a drop (the next-level control): its board
    // has nothing to do with the marks.
    if (game_.FigurePool() != markedPool_) {
        Clear();
        return;
    }
    pulseTime_ += GetTime().DeltaTime();
    const float phase = std::fmod(pulseTime_, PulseSeconds) / PulseSeconds;
    const float wave = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
    Engine::Color color = color_;
    color.a = 0.25f + 0.65f * wave;
    marks_.Paint(color, 1.0f - 0.6f * wave);
}

void HintButton::InputHandler_Drop(const void*, SpawnerArgs&) {
    Clear();
}

void HintButton::Clear() {
    marks_.Clear();
    hint_ = {};
    markedPool_ = nullptr;
}

} // namespace Vantor::Quiltor
