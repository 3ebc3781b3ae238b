#pragma once

#include "engine/event/Event.h"

#include <cstdint>

namespace Vantor::Quiltor {

// The selected pool figure; -1 clears the selection.
class FigureSelectArgs : public Engine::EventArgs {
public:
    explicit FigureSelectArgs(std::int32_t figureIndex) : figureIndex_(figureIndex) {}

    std::int32_t FigureIndex() const { return figureIndex_; }

private:
    std::int32_t figureIndex_;
};

} // namespace Vantor::Quiltor
