/*
 * Supplies what AbstractGameView leaves to a square grid: the conversion from screen point to
 * cell, the unrotated centre of a cell, and the template paths, which must be registered before
 * construction.
 */
#pragma once

#include "view/AbstractGameView.h"

namespace Vantor::Quiltor {

class GameViewSquare final : public AbstractGameView {
public:
    explicit GameViewSquare(IGame& game);

    Position GetCorePositionByScreenPosition(Engine::Vector2 screenPosition) const override;
    std::pair<Engine::Vector3, Engine::Quaternion>
    GetWorldPositionByCorePosition(Position corePosition) const override;

    static constexpr const char* SpritePath = "Prefabs/SpriteSquare";
    static constexpr const char* SpriteWallPath = "Prefabs/SpriteSquareWall";

protected:
    std::string spritePrefabPath() const override { return SpritePath; }
};

} // namespace Vantor::Quiltor
