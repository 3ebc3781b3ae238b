/*
 * Keeps a bounded undo stack: new steps go on the back, and at the limit the front one is dropped
 * first.
 */
#include "play/core/PlayHistory.h"

#include <stdexcept>
#include <utility>

namespace Vantor::Quiltor {

void PlayHistory::Record(PlayStep step) {
    if (steps_.size() == MaxSteps)
        steps_.erase(steps_.begin());
    steps_.push_back(std::move(step));
}

PlayStep PlayHistory::TakeLast() {
    if (steps_.empty())
        throw std::logic_error("PlayHistory: nothing to take back");
    PlayStep step = std::move(steps_.back());
    steps_.pop_back();
    return step;
}

} // namespace Vantor::Quiltor
