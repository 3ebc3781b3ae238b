#include "view/GameViewHexagon.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "view/GridGeometry.h"

namespace Vantor::Quiltor {

GameViewHexagon::GameViewHexagon(IGame& game) : AbstractGameView(game) {
    vectorX = GridGeometry::DefaultVectorX();
    vectorY = GridGeometry::DefaultVectorY();
    sprite = &LoadTemplate(SpritePath);
    spriteWall = &LoadTemplate(SpriteWallPath);
}

// Measured from the container's screen point with the screen's pixel size, not
// through the camera's inverse: one pixel is 2 x size / SH world units.
Position GameViewHexagon::GetCorePositionByScreenPosition(Engine::Vector2 screenPosition) const {
    const Engine::Vector2 o =
        cachedCamera->WorldToScreenPoint(backgroundContainer->Position()).XY();
    const Engine::Vector2 screen = ScreenSize();
    const float sw = screen.x;
    const float sh = screen.y;
    const Engine::Vector2 d =
        (screenPosition - o) / (sw * 0.5f) * (cachedCamera->OrthographicSize() / (sh / sw));
    return GridGeometry::HexagonCellAt(d, vectorX, vectorY);
}

std::pair<Engine::Vector3, Engine::Quaternion>
GameViewHexagon::GetWorldPositionByCorePosition(Position corePosition) const {
    return {GridGeometry::HexagonCentre(corePosition, vectorX, vectorY).position,
            Engine::Quaternion::Identity()};
}

} // namespace Vantor::Quiltor
