#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
}

namespace Vantor::Quiltor {

class Game;

// The restart control of the play scene. With figures on the board a first
// press only asks ("Restart?") and a second one within ConfirmSeconds
// restarts, so a stray tap costs no work; with none placed it restarts at once.
class RestartButton : public Engine::Component {
public:
    // `label` is the control's caption, changed while it waits for the second press.
    RestartButton(Game& game, Engine::Text* label);

    void Press();
    bool AwaitingConfirmation() const { return armed_; }

    static constexpr float ConfirmSeconds = 3.0f;
    static constexpr const char* Caption = "\u21bb Restart";
    static constexpr const char* ConfirmCaption = "Restart?";

protected:
    void Update() override;

private:
    void Disarm();

    Game& game_;
    Engine::Text* label_;
    bool armed_ = false;
    float waited_ = 0.0f;
};

} // namespace Vantor::Quiltor
