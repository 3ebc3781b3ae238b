#pragma once

#include "engine/math/Color.h"
#include "levels/GameMode.h"
#include "model/Position.h"

#include <vector>

namespace Engine {
class Node;
class SpriteRenderer;
} // namespace Engine

namespace Vantor::Quiltor {

class IView;

// The marks a hint lays on board cells: one cell-shaped sprite on each, a
// little inside it so the board's gaps still show between them, with a white
// rim no placed figure has.
class HintMarks {
public:
    // Marks `cells` in `color` at depth z, as children of `parent`, where the
    // view puts those cells.
    void Show(Engine::Node& parent, const IView& view, GameMode mode,
              const std::vector<Position>& cells, Engine::Color color, float z);
    // Every mark in `color`, every rim white at `rimAlpha`.
    void Paint(Engine::Color color, float rimAlpha);
    void Clear();

    std::size_t Count() const { return marks_.size(); }

    static constexpr float Scale = 0.9f;
    static constexpr float RimThickness = 0.1f;

private:
    std::vector<Engine::Node*> marks_;
    std::vector<Engine::SpriteRenderer*> sprites_;
    std::vector<Engine::SpriteRenderer*> rims_;
};

} // namespace Vantor::Quiltor
