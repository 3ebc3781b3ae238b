#include "engine/ui/Button.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycast.h"

namespace Engine {

Button::Button(const Button& other)
    : CloneableComponent(other), interactable_(other.interactable_),
      pressedTint_(other.pressedTint_) {}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on)
        SetPressed(false);
}

void Button::AddListener(std::function<void()> handler) {
    onClick_.Subscribe(this, [handler = std::move(handler)](const void*) { handler(); });
}

void Button::Click() {
    onClick_.Raise(this);
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    if (auto* image = GetNode().GetComponent<Image>())
        image->SetTint(pressed ? pressedTint_ : Color::White());
}

void Button::OnDisable() {
    SetPressed(false);
}

void Button::Update() {
    const Input& input = GetInput();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    if (!down && !up)
        return;
    const Scene* scene = GetNode().GetScene();
    if (scene == nullptr)
        return;
    const Vector2 point = input.MousePosition().XY();
    const bool onThis = ButtonAt(*scene, point) == this;
    if (down && interactable_ && onThis)
        SetPressed(true);
    if (up) {
        const bool click = pressed_ && interactable_ && onThis;
        SetPressed(false);
        if (click)
            Click();
    }
}

} // namespace Engine
