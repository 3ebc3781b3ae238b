#include "play/HintButton.h"

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "input/InputHandler.h"
#include "input/SpawnerArgs.h"
#include "levels/Level.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigurePool.h"
#include "model/IFigureSprite.h"
#include "model/IGameBoard.h"
#include "play/Game.h"
#include "play/core/ILevelResult.h"
#include "view/IView.h"
#include "view/PieceArt.h"

#include <cmath>
#include <numbers>

namespace Vantor::Quiltor {

namespace {

Engine::SpriteShape ShapeOf(GameMode mode) {
    switch (EffectiveGameMode(mode)) {
    case GameMode::Hexagon:
        return Engine::SpriteShape::Hexagon;
    case GameMode::Triangle:
        return Engine::SpriteShape::Triangle;
    default:
        return Engine::SpriteShape::Square;
    }
}

// Marks for a place hint lie between the board (z 1) and the figures (z 0);
// a flash over a placed figure lies in front of it, behind a carried one (-1).
constexpr float PlaceMarkZ = 0.5f;
constexpr float LiftMarkZ = -0.5f;
constexpr float MarkScale = 0.9f;
const Engine::Color RimColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float RimThickness = 0.1f;

} // namespace

HintButton::HintButton(Game& game, InputHandler& inputHandler, std::function<IView*()> view)
    : game_(game), inputHandler_(inputHandler), view_(std::move(view)) {}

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
    if (ILevelResult* grading = game_.Grading())
        grading->IncreaseAttempt();

    hint_ = hint;
    markedPool_ = pool;
    pulseTime_ = 0.0f;
    if (hint.Kind == Hint::Kinds::Place) {
        const FigurePtr& figure = pool->FigurePoolElements()[hint.FigureIndex].Figure();
        color_ = figure->FigureElements().at(0)->Sprite()->Color();
        Mark(*view, color_, PlaceMarkZ);
        // Sending an unplaced figure "back" to the pool is how the pointer
        // logic learns to select it; nothing else changes.
        pool->SetPlacedStatus(hint.FigureIndex, false);
    } else {
        color_ = Engine::Color::White();
        Mark(*view, color_, LiftMarkZ);
    }
    Update();
}

void HintButton::Mark(IView& view, Engine::Color color, float z) {
    const Engine::SpriteShape shape = ShapeOf(game_.Level()->GameMode);
    for (const Position cell : hint_.Cells) {
        const auto [position, rotation] = view.GetWorldPositionByCorePosition(cell);
        Engine::Node& node = GetNode().CreateChild("Hint mark");
        node.SetPosition({position.x, position.y, z});
        node.SetRotation(rotation);
        // A little inside the cell, so the board's gaps still show between marks.
        node.SetLocalScale({MarkScale, MarkScale, 1.0f});
        sprites_.push_back(&node.AddComponent<Engine::SpriteRenderer>(shape, color));
        // A rim no placed figure has, pulsing against the fill, says "hint".
        Engine::Node& rim = node.CreateChild("Hint rim");
        rim.SetLocalPosition({0.0f, 0.0f, -0.01f});
        auto& rimSprite = rim.AddComponent<Engine::SpriteRenderer>(shape, RimColor);
        rimSprite.SetSprite(PieceArt::Outline(shape, RimThickness));
        rims_.push_back(&rimSprite);
        marks_.push_back(&node);
    }
}

void HintButton::Update() {
    if (marks_.empty())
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
    for (Engine::SpriteRenderer* sprite : sprites_)
        sprite->SetColor(color);
    Engine::Color rim = RimColor;
    rim.a = 1.0f - 0.6f * wave;
    for (Engine::SpriteRenderer* sprite : rims_)
        sprite->SetColor(rim);
}

void HintButton::InputHandler_Drop(const void*, SpawnerArgs&) {
    Clear();
}

void HintButton::Clear() {
    for (Engine::Node* node : marks_)
        node->Destroy();
    marks_.clear();
    sprites_.clear();
    rims_.clear();
    hint_ = {};
    markedPool_ = nullptr;
}

} // namespace Vantor::Quiltor
