#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
} // namespace Engine

namespace Vantor::Quiltor {

class Game;

// Shows the undo button switched off, and makes it so, while there is nothing
// to take back: at a level's start, after undoing everything, once solved.
class UndoButtonState final : public Engine::Component {
public:
    UndoButtonState(Game& game, Engine::Button& button) : game_(game), button_(button) {}

    bool ButtonOn() const { return on_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(bool on);

    Game& game_;
    Engine::Button& button_;
    bool on_ = true;
};

} // namespace Vantor::Quiltor
