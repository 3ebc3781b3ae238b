#pragma once

#include "engine/event/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Vantor::Quiltor {

// A carried figure: where its local origin is to be drawn (the drag anchor, not
// the raw pointer) and its pool index. A drop that was a tap on a placed figure
// asks for it back in its pool slot, wherever the anchor is.
class SpawnerArgs : public Engine::EventArgs {
public:
    SpawnerArgs(Engine::Vector2 mousePosition, std::int32_t figureIndex, bool toPool = false)
        : mousePosition_(mousePosition), figureIndex_(figureIndex), toPool_(toPool) {}

    Engine::Vector2 MousePosition() const { return mousePosition_; }
    std::int32_t FigureIndex() const { return figureIndex_; }
    bool ToPool() const { return toPool_; }

private:
    Engine::Vector2 mousePosition_;
    std::int32_t figureIndex_;
    bool toPool_;
};

} // namespace Vantor::Quiltor
