/*
 * Keeps one optional dot node per board cell and matches it to the constructor's records on each
 * update. Dots are made when a cell first needs one, then hidden and shown again instead of being
 * destroyed. The grid of pointers and the child nodes must change together, since the grid does
 * not own the nodes.
 */
#include "constructor/CellMarks.h"

#include "constructor/GameBoardConstructor.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "view/IView.h"

namespace Vantor::Quiltor {

const Engine::Node* CellMarks::DotAt(Position p) const {
    if (!dots_.Contains(p.X, p.Y))
        return nullptr;
    // A hidden dot still has its node, so being active is what counts as shown.
    const Engine::Node* dot = dots_(p.X, p.Y);
    return dot && dot->ActiveSelf() ? dot : nullptr;
}

void CellMarks::Update() {
    Follow();
}

void CellMarks::Follow() {
    const IView* view = constructor_.View();
    const Grid<ConstructorMode>& modes = constructor_.CellsMode();
    // Destroying the children leaves the old pointers dangling, so the grid is replaced with nulls
    // in the same step.
    if (dots_.SizeX() != modes.SizeX() || dots_.SizeY() != modes.SizeY()) {
        GetNode().DestroyChildren();
        dots_ = Grid<Engine::Node*>(modes.SizeX(), modes.SizeY(), nullptr);
    }
    if (!view)
        return;
    for (int x = 0; x < modes.SizeX(); ++x)
        for (int y = 0; y < modes.SizeY(); ++y) {
            const bool wanted =
                modes(x, y) == ConstructorMode::active && constructor_.FigureIndexes()(x, y) == 0;
            // A reference into the grid, so a node created below is remembered for the next frame.
            Engine::Node*& dot = dots_(x, y);
            if (!wanted) {
                if (dot)
                    dot->SetActive(false);
                continue;
            }
            if (!dot) {
                dot = &GetNode().CreateChild("dot x:" + std::to_string(x) +
                                             ", y:" + std::to_string(y));
                dot->AddComponent<Engine::SpriteRenderer>(Engine::SpriteShape::Square, DotColor);
                // A diamond reads as a mark on all three grids.
                dot->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 45.0f));
                dot->SetLocalScale({DotSize, DotSize, 1.0f});
            }
            // Placed anew each frame: a rebuild of the same size may change the grid kind.
            const Engine::Vector3 centre = view->GetWorldPositionByCorePosition({x, y}).first;
            dot->SetPosition({centre.x, centre.y, DotZ});
            dot->SetActive(true);
        }
}

} // namespace Vantor::Quiltor
