/*
 * Supplies what AbstractGameView leaves to a hexagonal grid: the conversions between screen
 * points, cells and cell centres, and the template paths, which must be registered before the
 * constructor loads them.
 */
#pragma once

#include "view/AbstractGameView.h"

namespace Vantor::Quiltor {

class GameViewHexagon final : public AbstractGameView {
public:
    explicit GameViewHexagon(IGame& game);

    Position GetCorePositionByScreenPosition(Engine::Vector2 screenPosition) const override;
    std::pair<Engine::Vector3, Engine::Quaternion>
    GetWorldPositionByCorePosition(Position corePosition) const override;

    static constexpr const char* SpritePath = "Prefabs/SpriteHexagon";
    static constexpr const char* SpriteWallPath = "Prefabs/SpriteHexagonWall";

protected:
    std::string spritePrefabPath() const override { return SpritePath; }
};

} // namespace Vantor::Quiltor
