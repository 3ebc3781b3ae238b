#pragma once

#include "support/PlaySceneRig.h"

#include <string>

namespace Vantor::Quiltor::Testing {

// The play scene on a 1080 x 1920 screen, the size of the pictures in docs/.
struct PlayWorld : PlaySceneRig {
    explicit PlayWorld(int levelId, bool authored = false)
        : PlaySceneRig(levelId, 1080, 1920, authored) {}
    PlayWorld(int levelId, int width, int height) : PlaySceneRig(levelId, width, height) {}

    static std::string Tap(Engine::Vector2 p) { return "down " + Point(p) + "\nup\n"; }
    // Press on the slot, move beyond the 50-pixel threshold inside it, carry
    // the figure over and hold it there.
    std::string Carry(int figureIndex, Engine::Vector2 to, int holdFrames = 4,
                      int moveFrames = 10) const {
        const Engine::Vector2 from = SlotCentre(figureIndex);
        return "down " + Point(from) + "\nmove " + Point(from + Engine::Vector2{0.0f, 70.0f}) +
               " 1\nmove " + Point(to) + " " + std::to_string(moveFrames) + "\nframes " +
               std::to_string(holdFrames) + "\n";
    }
};

} // namespace Vantor::Quiltor::Testing
