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

// The extras of one element copy of figure `figureIndex`: its mark in `ink`
// (PieceArt::MarkInk of the figure's colour) and its shadow. Most pieces are never
// carried and marks are mostly off, so each is made only when first shown: the mark
// here while `marks` is on, else by ShowMarks; the shadow at the first carry.
void DecorateElement(Engine::Node& element, Engine::Color ink, int figureIndex, bool marks);
// Carried figures are drawn over the pool tray with their shadow; others with
// the world, without it.
void SetCarried(Engine::Node& figure, bool carried);
bool IsCarried(const Engine::Node& figure);
void ShowMarks(Engine::Node& figure, bool marks, Engine::Color ink, int figureIndex);

// The preview parts of a board cell: a rim and a mark, hidden until shown. The
// view makes them at a cell's first preview.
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
