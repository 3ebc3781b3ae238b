#pragma once

#include "engine/math/Color.h"
#include "engine/render/SpriteShape.h"

namespace Engine {
class Node;
class SpriteRenderer;
} // namespace Engine

namespace Vantor::Quiltor {

// What the view adds to its pieces beyond a coloured shape: a figure's mark
// and its shadow while carried, and the ghost a drop preview leaves on a cell.
// The extras hang under the element and cell nodes, so the figure and board
// nodes keep exactly their element and cell children.
namespace PieceLook {

// The extras of one element copy of figure `figureIndex` in `color`: its mark
// (shown while `marks` is on) and its shadow (shown while carried).
void DecorateElement(Engine::Node& element, Engine::SpriteShape shape, Engine::Color color,
                     int figureIndex, bool marks);
// Carried figures are drawn over the pool tray with their shadow; others with
// the world, without it.
void SetCarried(Engine::Node& figure, bool carried);
bool IsCarried(const Engine::Node& figure);
void ShowMarks(Engine::Node& figure, bool marks);

// The preview parts of a board cell: a rim and a mark, hidden until shown.
struct Ghost {
    Engine::SpriteRenderer* rim = nullptr;
    Engine::SpriteRenderer* mark = nullptr;
};
Ghost DecorateCell(Engine::Node& cell, Engine::SpriteShape shape);
// The cell's own sprite takes the figure's colour thinned towards `empty`; the
// rim is the figure's full colour.
void ShowGhost(const Ghost& ghost, Engine::SpriteRenderer& cell, Engine::Color empty,
               Engine::Color figure, int figureIndex, bool marks);
void HideGhost(const Ghost& ghost);
// The ghost's fill over an empty cell of colour `empty`.
Engine::Color GhostFill(Engine::Color empty, Engine::Color figure);

// How much of the figure's colour a ghost cell shows over the empty cell.
inline constexpr float GhostStrength = 0.42f;

} // namespace PieceLook

} // namespace Vantor::Quiltor
