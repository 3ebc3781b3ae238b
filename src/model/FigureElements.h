#pragma once

#include "model/IFigureElement.h"
#include "model/PlaneMetrics.h"

namespace Vantor::Quiltor {

// What the three element kinds share: a position, a sprite and an orientation.
class AbstractFigureElement : public IFigureElement {
public:
    Position LocalPosition() const override { return localPosition_; }
    FigureSpritePtr Sprite() const override { return sprite_; }
    bool IsInverse() const override { return isInverse_; }

protected:
    AbstractFigureElement(Position localPosition, FigureSpritePtr sprite, bool isInverse);

private:
    Position localPosition_;
    FigureSpritePtr sprite_;
    bool isInverse_;
};

// Used by square figures and, as the builders make them, by hexagon figures.
class FigureElementSquare final : public AbstractFigureElement {
public:
    FigureElementSquare(Position localPosition, FigureSpritePtr sprite);
    float Width() const override { return 1.0f; }
    float Height() const override { return 1.0f; }
    FigureElementPtr CloneWithNewPosition(Position newPosition) const override;
};

// Hexagon-proportioned; no builder makes it.
class FigureElementHexagon final : public AbstractFigureElement {
public:
    FigureElementHexagon(Position localPosition, FigureSpritePtr sprite);
    float Width() const override { return 1.0f; }
    float Height() const override { return HexagonHeight; }
    FigureElementPtr CloneWithNewPosition(Position newPosition) const override;
};

// Inverse (pointing down) at odd X, negative X included.
class FigureElementTriangle final : public AbstractFigureElement {
public:
    FigureElementTriangle(Position localPosition, FigureSpritePtr sprite);
    float Width() const override { return 1.0f; }
    float Height() const override { return RowHeight; }
    FigureElementPtr CloneWithNewPosition(Position newPosition) const override;

    static bool GetInverseStatus(Position position) { return position.X % 2 != 0; }
};

} // namespace Vantor::Quiltor
