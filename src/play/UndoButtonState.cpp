/*
 * Polls whether a move can be undone and restyles the button through the rotation buttons' Show
 * when the answer changes.
 */
#include "play/UndoButtonState.h"

#include "play/Game.h"
#include "play/RotationButtonsState.h"

namespace Vantor::Quiltor {

void UndoButtonState::Start() {
    Apply(game_.CanUndo());
}

void UndoButtonState::Update() {
    if (const bool wanted = game_.CanUndo(); wanted != on_)
        Apply(wanted);
}

void UndoButtonState::Apply(bool on) {
    on_ = on;
    RotationButtonsState::Show({&button_}, on);
}

} // namespace Vantor::Quiltor
