/*
 * Carries one figure index, fixed at construction, to the handlers of a pool event.
 */
#pragma once

#include "engine/event/Event.h"

namespace Vantor::Quiltor {

class FigurePoolArgs : public Engine::EventArgs {
public:
    explicit FigurePoolArgs(int figureIndex) : figureIndex_(figureIndex) {}
    int FigureIndex() const { return figureIndex_; }

private:
    int figureIndex_;
};

} // namespace Vantor::Quiltor
