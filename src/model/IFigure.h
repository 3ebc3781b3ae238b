#pragma once

#include "engine/math/Vector2.h"
#include "model/ModelFwd.h"

#include <vector>

namespace Vantor::Quiltor {

// A figure of one grid kind. Element 0 is the anchor: the board places the
// figure by it, rotation pivots on it and LocalCenter is measured from it.
class IFigure {
public:
    virtual ~IFigure() = default;

    // Never empty.
    virtual const std::vector<FigureElementPtr>& FigureElements() const = 0;
    // Degrees of one rotation step.
    virtual float RotationAngle() const = 0;
    // A new figure of this kind from `figureElements` alone (normalised as any
    // new figure is); the receiver is not involved or changed.
    virtual FigurePtr GetNewFigure(std::vector<FigureElementPtr> figureElements) const = 0;
    // From the anchor's plane point to the centre of the bounding box.
    virtual Engine::Vector2 LocalCenter() const = 0;
    // Bounding box in plane units.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
};

} // namespace Vantor::Quiltor
