/*
 * Triangle-grid side of the view: sets the half-length column axis and the slanted row axis, loads
 * the templates and leaves the cell arithmetic to GridGeometry. Both conversions read these axes,
 * so they have to be in place first.
 */
#include "view/GameViewTriangle.h"

#include "engine/render/Camera.h"
#include "view/GridGeometry.h"

namespace Vantor::Quiltor {

GameViewTriangle::GameViewTriangle(IGame& game) : AbstractGameView(game) {
    vectorX = GridGeometry::TriangleVectorX();
    vectorY = GridGeometry::TriangleVectorY();
    sprite = &LoadTemplate(SpritePath);
    spriteWall = &LoadTemplate(SpriteWallPath);
}

Position GameViewTriangle::GetCorePositionByScreenPosition(Engine::Vector2 screenPosition) const {
    const Engine::Vector3 w =
        cachedCamera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    return GridGeometry::TriangleCellAt(w.XY(), vectorX, vectorY);
}

std::pair<Engine::Vector3, Engine::Quaternion>
GameViewTriangle::GetWorldPositionByCorePosition(Position corePosition) const {
    const auto placement = GridGeometry::TriangleCentre(corePosition, vectorX, vectorY);
    // One template serves both orientations: a cell with odd X comes back turned by 180 degrees
    // about z, one with even X unturned.
    return {placement.position, Engine::Quaternion::Euler(0.0f, 0.0f, placement.rotationDegrees)};
}

} // namespace Vantor::Quiltor
