#pragma once

#include "engine/math/Color.h"

namespace Vantor::Quiltor {

// The colour source shared by all elements of one figure.
class IFigureSprite {
public:
    virtual ~IFigureSprite() = default;
    virtual Engine::Color Color() const = 0;
};

} // namespace Vantor::Quiltor
