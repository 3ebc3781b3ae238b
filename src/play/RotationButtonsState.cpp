/*
 * Keeps the rotation buttons usable only while the selected figure is still off the board. Update
 * compares the wanted state with the last applied one each frame, so the buttons are touched only
 * on a change. Show is static and does the actual switching, on whatever buttons it is given.
 */
#include "play/RotationButtonsState.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "input/IInputHandler.h"
#include "model/FigurePoolElement.h"
#include "model/IFigurePool.h"
#include "view/IGame.h"

namespace Vantor::Quiltor {

RotationButtonsState::RotationButtonsState(IGame& game, IInputHandler& inputHandler,
                                           std::vector<Engine::Button*> buttons)
    : game_(game), inputHandler_(inputHandler), buttons_(std::move(buttons)) {}

void RotationButtonsState::Start() {
    // Applied without comparing, because on_ starts as true whatever the buttons really look like.
    Apply(Wanted());
}

void RotationButtonsState::Update() {
    if (const bool wanted = Wanted(); wanted != on_)
        Apply(wanted);
}

bool RotationButtonsState::Wanted() const {
    const IFigurePool* pool = game_.FigurePool();
    const int selected = inputHandler_.SelectedFigureIndex();
    // A negative index means no selection; the upper check keeps an index beyond the pool from
    // being read.
    if (pool == nullptr || selected < 0 ||
        selected >= static_cast<int>(pool->FigurePoolElements().size()))
        return false;
    return !pool->FigurePoolElements()[selected].Placed();
}

void RotationButtonsState::Apply(bool on) {
    on_ = on;
    Show(buttons_, on);
}

void RotationButtonsState::Show(const std::vector<Engine::Button*>& buttons, bool on) {
    const float alpha = on ? 1.0f : OffAlpha;
    for (Engine::Button* button : buttons) {
        button->SetInteractable(on);
        Engine::Node& node = button->GetNode();
        if (auto* face = node.GetComponent<Engine::Image>())
            face->SetTint({1.0f, 1.0f, 1.0f, alpha});
        if (Engine::Node* label = node.FindChild("Label"))
            if (auto* text = label->GetComponent<Engine::Text>()) {
                // Only the alpha changes, so the caption keeps its own ink colour.
                Engine::Color ink = text->GetColor();
                ink.a = alpha;
                text->SetColor(ink);
            }
    }
}

} // namespace Vantor::Quiltor
