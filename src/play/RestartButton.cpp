/*
 * Asks for a second press before discarding placed figures: Press arms the control, and Update
 * counts the frame time while armed and disarms it on timeout or when the level ends.
 */
#include "play/RestartButton.h"

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "play/Game.h"

namespace Vantor::Quiltor {

RestartButton::RestartButton(Game& game, Engine::Text* label) : game_(game), label_(label) {}

void RestartButton::Press() {
    if (!game_.LevelInPlay())
        return Disarm();
    // With nothing placed, the first press takes this branch too.
    if (armed_ || !game_.AnyFigurePlaced()) {
        Disarm();
        game_.Restart();
        return;
    }
    armed_ = true;
    waited_ = 0.0f;
    if (label_ != nullptr)
        label_->SetText(ConfirmCaption);
}

void RestartButton::Update() {
    if (!armed_)
        return;
    waited_ += GetTime().DeltaTime();
    // The question lapses, and so does it once the level is over.
    if (waited_ >= ConfirmSeconds || !game_.LevelInPlay())
        Disarm();
}

void RestartButton::Disarm() {
    armed_ = false;
    if (label_ != nullptr)
        label_->SetText(Caption);
}

} // namespace Vantor::Quiltor
