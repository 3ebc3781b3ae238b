/*
 * Builds small node trees with sprite renderers and hands them to the resources, which take them
 * over by unique_ptr. The grid views look the templates up by the same path constants in their
 * constructors, so registration has to happen before a view is built.
 */
#include "view/CellTemplates.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "view/GameViewHexagon.h"
#include "view/GameViewSquare.h"
#include "view/GameViewTriangle.h"

#include <memory>

namespace Vantor::Quiltor {

namespace {

const Engine::Color WallEdge{0.16f, 0.17f, 0.21f, 1.0f};
const Engine::Color WallFace{0.27f, 0.29f, 0.35f, 1.0f};

// The grey has the values of AbstractGameView::colorDefault(), so a fresh cell looks like one
// reset to that colour.
std::unique_ptr<Engine::Node> Cell(const char* name, Engine::SpriteShape shape) {
    auto node = std::make_unique<Engine::Node>(name);
    node->AddComponent<Engine::SpriteRenderer>(shape, Engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    return node;
}

// The root carries the dark edge and the child the lighter face, so moving, turning or scaling the
// root takes both along.
std::unique_ptr<Engine::Node> Wall(const char* name, Engine::SpriteShape shape) {
    auto node = std::make_unique<Engine::Node>(name);
    node->AddComponent<Engine::SpriteRenderer>(shape, WallEdge);
    // Same z as its block, drawn after it in hierarchy order; centred on the
    // shape's origin, which is the centroid for every shape.
    Engine::Node& face = node->CreateChild("face");
    // Relative to the root: on the unit square the face is 0.62 wide and leaves an edge of 0.19 on
    // either side.
    face.SetLocalScale({0.62f, 0.62f, 0.62f});
    face.AddComponent<Engine::SpriteRenderer>(shape, WallFace);
    return node;
}

} // namespace

void RegisterCellTemplates(Engine::Resources& resources) {
    using Engine::SpriteShape;
    resources.Register(GameViewSquare::SpritePath, Cell("SpriteSquare", SpriteShape::Square));
    resources.Register(GameViewSquare::SpriteWallPath,
                       Wall("SpriteSquareWall", SpriteShape::Square));
    resources.Register(GameViewHexagon::SpritePath, Cell("SpriteHexagon", SpriteShape::Hexagon));
    resources.Register(GameViewHexagon::SpriteWallPath,
                       Wall("SpriteHexagonWall", SpriteShape::Hexagon));
    resources.Register(GameViewTriangle::SpritePath, Cell("SpriteTriangle", SpriteShape::Triangle));
    resources.Register(GameViewTriangle::SpriteWallPath,
                       Wall("SpriteTriangleWall", SpriteShape::Triangle));
}

} // namespace Vantor::Quiltor
