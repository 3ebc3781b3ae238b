/*
 * Supplies what AbstractGameView leaves to a triangular grid: the conversions between screen
 * points and cells, where a cell's placement includes a rotation, and the template paths, which
 * must be registered before construction.
 */
#pragma once

#include "view/AbstractGameView.h"

namespace Vantor::Quiltor {

class GameViewTriangle final : public AbstractGameView {
public:
    explicit GameViewTriangle(IGame& game);

    Position GetCorePositionByScreenPosition(Engine::Vector2 screenPosition) const override;
    std::pair<Engine::Vector3, Engine::Quaternion>
    GetWorldPositionByCorePosition(Position corePosition) const override;

    static constexpr const char* SpritePath = "Prefabs/SpriteTriangle";
    static constexpr const char* SpriteWallPath = "Prefabs/SpriteTriangleWall";

protected:
    std::string spritePrefabPath() const override { return SpritePath; }
};

} // namespace Vantor::Quiltor
