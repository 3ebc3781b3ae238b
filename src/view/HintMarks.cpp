/*
 * Lays hint marks on board cells: each cell gets a tinted sprite in the cell's shape, with a rim
 * sprite as its child. Show appends to three parallel lists, Paint recolours through the two
 * sprite lists, and Clear destroys the cell nodes and empties all three. Show does not clear
 * first, so a second call adds to the marks already there.
 */
#include "view/HintMarks.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "view/IView.h"
#include "view/PieceArt.h"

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

const Engine::Color RimColor{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void HintMarks::Show(Engine::Node& parent, const IView& view, GameMode mode,
                     const std::vector<Position>& cells, Engine::Color color, float z) {
    const Engine::SpriteShape shape = ShapeOf(mode);
    for (const Position cell : cells) {
        const auto [position, rotation] = view.GetWorldPositionByCorePosition(cell);
        Engine::Node& node = parent.CreateChild("Hint mark");
        // Only x and y come from the view; the caller's z replaces the cell's own depth.
        node.SetPosition({position.x, position.y, z});
        node.SetRotation(rotation);
        node.SetLocalScale({Scale, Scale, 1.0f});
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

void HintMarks::Paint(Engine::Color color, float rimAlpha) {
    for (Engine::SpriteRenderer* sprite : sprites_)
        sprite->SetColor(color);
    Engine::Color rim = RimColor;
    rim.a = rimAlpha;
    for (Engine::SpriteRenderer* sprite : rims_)
        sprite->SetColor(rim);
}

void HintMarks::Clear() {
    // Only the cell nodes are destroyed by hand, since each rim is a child of one. The lists are
    // emptied with them so that a later Paint cannot reach a destroyed sprite.
    for (Engine::Node* node : marks_)
        node->Destroy();
    marks_.clear();
    sprites_.clear();
    rims_.clear();
}

} // namespace Vantor::Quiltor
