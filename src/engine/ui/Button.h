#pragma once

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Engine {

class Image;

// Clicks on its node's RectTransform: a pointer press and a release both on
// this button while it is interactable. A press counts for the topmost raycast
// target under the pointer only (images of a panel shield the buttons beneath
// it); a target belongs to the nearest button on its node or above. While
// pressed, the Image on the same node is tinted by PressedTint.
//
// Switching off (SetInteractable(false)) drops a press in progress; a hidden
// node or a disabled canvas gets no presses.
class Button : public CloneableComponent<Button> {
public:
    Button();
    // A copy has the settings, not the handlers (they point into the original's world).
    Button(const Button& other);
    ~Button() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Color PressedTint() const { return pressedTint_; }
    void SetPressedTint(Color tint) { pressedTint_ = tint; }
    bool IsPressed() const { return pressed_; }

    // Raised with this button as the sender after each click.
    Event<>& OnClick() { return onClick_; }
    // A handler without identity; it stays for the button's life.
    void AddListener(std::function<void()> handler);

    // Runs the click handlers as a click would.
    void Click();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void SetPressed(bool pressed);

    bool interactable_ = true;
    bool pressed_ = false;
    Color pressedTint_{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
    Event<> onClick_;
    int listenerCount_ = 0;
};

} // namespace Engine
