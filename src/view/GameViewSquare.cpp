/*
 * Square-grid side of the view: loads its two templates and converts through the camera and
 * GridGeometry. Square cells need no slanted axes, so the constructor leaves vectorX and vectorY
 * alone.
 */
#include "view/GameViewSquare.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "view/GridGeometry.h"

namespace Vantor::Quiltor {

GameViewSquare::GameViewSquare(IGame& game) : AbstractGameView(game) {
    sprite = &LoadTemplate(SpritePath);
    spriteWall = &LoadTemplate(SpriteWallPath);
}

Position GameViewSquare::GetCorePositionByScreenPosition(Engine::Vector2 screenPosition) const {
    const Engine::Vector3 w =
        cachedCamera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    // Measured from the centre of cell (0, 0): with the container at (-1, -1), world point (0.2,
    // 0.9) gives (1.2, 1.9), cell (1, 2).
    const Engine::Vector3 d = w - backgroundContainer->Position();
    return GridGeometry::SquareCellAt(d.XY());
}

std::pair<Engine::Vector3, Engine::Quaternion>
GameViewSquare::GetWorldPositionByCorePosition(Position corePosition) const {
    return {GridGeometry::SquareCentre(corePosition).position, Engine::Quaternion::Identity()};
}

} // namespace Vantor::Quiltor
