#pragma once

#include "model/ModelFwd.h"
#include "model/Position.h"

namespace Vantor::Quiltor {

// One unit of a figure.
class IFigureElement {
public:
    virtual ~IFigureElement() = default;

    virtual Position LocalPosition() const = 0;
    // Shared with the figure's other elements and with clones.
    virtual FigureSpritePtr Sprite() const = 0;
    // Must equal the covered cell's orientation.
    virtual bool IsInverse() const = 0;
    // Unit size in plane units.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // A new element of the same kind and sprite at `newPosition`.
    virtual FigureElementPtr CloneWithNewPosition(Position newPosition) const = 0;
};

} // namespace Vantor::Quiltor
