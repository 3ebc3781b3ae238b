/*
 * Offers the event that tells listeners which figure to turn and which way.
 */
#pragma once

#include "engine/event/Event.h"
#include "input/RotationArgs.h"

namespace Vantor::Quiltor {

class IRotationHandler {
public:
    virtual ~IRotationHandler() = default;

    virtual Engine::Event<RotationArgs>& RotateFigure() = 0;
};

} // namespace Vantor::Quiltor
