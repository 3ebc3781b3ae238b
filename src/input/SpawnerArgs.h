#pragma once

#include "engine/event/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Vantor::Quiltor {

// A carried figure: where its local origin is to be drawn (the drag anchor, not
// the raw pointer) and its pool index.
class SpawnerArgs : public Engine::EventArgs {
public:
    SpawnerArgs(Engine::Vector2 mousePosition, std::int32_t figureIndex)
        : mousePosition_(mousePosition), figureIndex_(figureIndex) {}

    Engine::Vector2 MousePosition() const { return mousePosition_; }
    std::int32_t FigureIndex() const { return figureIndex_; }

private:
    Engine::Vector2 mousePosition_;
    std::int32_t figureIndex_;
};

} // namespace Vantor::Quiltor
