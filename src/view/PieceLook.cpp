/*
 * Hangs extra sprites under figure elements and board cells and switches them on and off.
 * SetCarried and ShowMarks find a shadow or mark by its child name and make it only if absent, so
 * those names link one call to the next. For cells, DecorateCell returns a Ghost that the caller
 * keeps and passes to ShowGhost and HideGhost. Whether a figure is carried is kept in its sprites'
 * overlay flag, not in a separate field.
 */
#include "view/PieceLook.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "view/PieceArt.h"

namespace Vantor::Quiltor::PieceLook {

namespace {

constexpr const char* MarkName = "Mark";
constexpr const char* ShadowName = "Shadow";
// A mark's box as a share of the cell: inside the circle a triangle holds.
constexpr float MarkScale = 0.36f;
// Down and to the right of the piece, in world units, and a little wider.
const Engine::Vector3 ShadowOffset{0.07f, -0.11f, 0.05f};
constexpr float ShadowScale = 1.1f;
const Engine::Color ShadowColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float RimThickness = 0.09f;

Engine::SpriteRenderer& AddSprite(Engine::Node& parent, const char* name, Engine::SpriteShape shape,
                                  Engine::Color color, float scale, Engine::Vector3 at) {
    Engine::Node& node = parent.CreateChild(name);
    node.SetLocalPosition(at);
    node.SetLocalScale({scale, scale, scale});
    return node.AddComponent<Engine::SpriteRenderer>(shape, color);
}

// Blends the colour channels linearly; the result's alpha is 1 whatever the inputs hold.
Engine::Color Mix(Engine::Color from, Engine::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, 1.0f};
}

// The element's own sprite: its shape is the shadow's, its pass the extras' pass.
const Engine::SpriteRenderer* Body(const Engine::Node& element) {
    return element.GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void AddMark(Engine::Node& element, Engine::Color ink, int figureIndex) {
    auto& mark = AddSprite(element, MarkName, Engine::SpriteShape::Square, ink, MarkScale,
                           {0.0f, 0.0f, -0.02f});
    mark.SetSprite(PieceArt::Mark(figureIndex));
    // A mark first made while its figure is carried must join the pass its body is already in,
    // because SetCarried ran before the mark existed.
    if (const auto* body = Body(element))
        mark.SetOverlay(body->Overlay());
}

void AddShadow(Engine::Node& element) {
    const auto* body = Body(element);
    const Engine::SpriteShape shape = body ? body->Shape() : Engine::SpriteShape::Square;
    // The offset is meant on screen: undo the element's own turn and scale.
    const Engine::Vector3 scale = element.LocalScale();
    // For an element turned by 180 degrees and scaled by 0.5, the offset (0.07, -0.11) becomes
    // (-0.14, 0.22) here, and the element's turn and scale bring it back to (0.07, -0.11). No
    // scale component may be zero.
    const Engine::Vector3 local =
        element.LocalRotation().Inverse() * Engine::Vector3{ShadowOffset.x / scale.x,
                                                            ShadowOffset.y / scale.y,
                                                            ShadowOffset.z / scale.z};
    auto& shadow = AddSprite(element, ShadowName, shape, ShadowColor, ShadowScale, local);
    shadow.SetSprite(PieceArt::SoftShape(shape));
    shadow.GetNode().SetActive(false);
}

} // namespace

void DecorateElement(Engine::Node& element, Engine::Color ink, int figureIndex, bool marks) {
    if (marks)
        AddMark(element, ink, figureIndex);
}

void SetCarried(Engine::Node& figure, bool carried) {
    // Missing shadows are made before the overlay loop so that they get the flag too; they start
    // inactive and the last loop shows them. Putting a figure down makes no shadows and hides
    // those it has.
    if (carried)
        for (Engine::Node* element : figure.Children())
            if (element->FindChild(ShadowName) == nullptr)
                AddShadow(*element);
    for (Engine::SpriteRenderer* sprite :
         figure.GetComponentsInChildren<Engine::SpriteRenderer>(true))
        sprite->SetOverlay(carried);
    for (Engine::Node* element : figure.Children())
        if (Engine::Node* shadow = element->FindChild(ShadowName))
            shadow->SetActive(carried);
}

// The first sprite is enough, since SetCarried gives them all the same flag; a figure without
// sprites counts as not carried.
bool IsCarried(const Engine::Node& figure) {
    const auto* sprite = figure.GetComponentInChildren<Engine::SpriteRenderer>(true);
    return sprite != nullptr && sprite->Overlay();
}

void ShowMarks(Engine::Node& figure, bool marks, Engine::Color ink, int figureIndex) {
    for (Engine::Node* element : figure.Children()) {
        // An existing mark is only switched on or off; `ink` and `figureIndex` matter only when
        // one is made.
        if (Engine::Node* mark = element->FindChild(MarkName))
            mark->SetActive(marks);
        else if (marks)
            AddMark(*element, ink, figureIndex);
    }
}

Ghost DecorateCell(Engine::Node& cell, Engine::SpriteShape shape) {
    Ghost ghost;
    ghost.rim =
        &AddSprite(cell, "Preview rim", shape, Engine::Color::White(), 1.0f, {0.0f, 0.0f, -0.01f});
    ghost.rim->SetSprite(PieceArt::Outline(shape, RimThickness));
    ghost.rim->GetNode().SetActive(false);
    ghost.mark = &AddSprite(cell, "Preview mark", Engine::SpriteShape::Square,
                            Engine::Color::White(), MarkScale, {0.0f, 0.0f, -0.02f});
    ghost.mark->GetNode().SetActive(false);
    return ghost;
}

void ShowGhost(const Ghost& ghost, Engine::SpriteRenderer& cell, Engine::Color empty,
               Engine::Color figure, int figureIndex, bool marks) {
    const Engine::Color fill = GhostFill(empty, figure);
    cell.SetColor(fill);
    if (ghost.rim) {
        ghost.rim->SetColor(figure);
        ghost.rim->GetNode().SetActive(true);
    }
    if (ghost.mark) {
        ghost.mark->SetSprite(PieceArt::Mark(figureIndex));
        // The ink is chosen against the thinned fill the mark lies on, not the figure's full
        // colour. Its alpha drops to 0.525 for dark ink and 0.63 for light.
        Engine::Color ink = PieceArt::MarkInk(fill);
        ink.a *= 0.7f;
        ghost.mark->SetColor(ink);
        ghost.mark->GetNode().SetActive(marks);
    }
}

Engine::Color GhostFill(Engine::Color empty, Engine::Color figure) {
    // A channel at 1.0 in the empty cell and 0.5 in the figure gives 1.0 - 0.5 * 0.42 = 0.79.
    return Mix(empty, figure, GhostStrength);
}

// Hides the rim and mark only; the cell's own sprite keeps the ghost fill until the caller
// recolours it. A default Ghost has null parts, so nothing happens.
void HideGhost(const Ghost& ghost) {
    if (ghost.rim && ghost.rim->GetNode().ActiveSelf())
        ghost.rim->GetNode().SetActive(false);
    if (ghost.mark && ghost.mark->GetNode().ActiveSelf())
        ghost.mark->GetNode().SetActive(false);
}

} // namespace Vantor::Quiltor::PieceLook
