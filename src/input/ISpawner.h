#pragma once

#include "engine/event/Event.h"
#include "input/FigureSelectArgs.h"
#include "input/SpawnerArgs.h"

namespace Vantor::Quiltor {

// Pointer polling that reports select, drag and drop. Events are raised
// synchronously from inside Handle().
class ISpawner {
public:
    virtual ~ISpawner() = default;

    virtual Engine::Event<SpawnerArgs>& Drag() = 0;
    virtual Engine::Event<SpawnerArgs>& Drop() = 0;
    virtual Engine::Event<FigureSelectArgs>& SelectFigure() = 0;
    virtual void Handle() = 0;
};

} // namespace Vantor::Quiltor
