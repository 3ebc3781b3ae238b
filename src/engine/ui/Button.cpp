#include "engine/ui/Button.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycast.h"

namespace Engine {

namespace {

// The button under the pointer, found once for all buttons of a frame: each asking
// anew made a press or release cost the number of buttons times the number of nodes.
// A click, or a button coming, going or switched off, may change what is under the
// pointer, so each forgets the answer.
struct PointerHit {
    const Scene* scene = nullptr;
    int frame = -1;
    Vector2 point;
    Button* button = nullptr;
};

PointerHit& LastHit() {
    static PointerHit hit;
    return hit;
}

Button* ButtonUnderPointer(const Scene& scene, int frame, Vector2 point) {
    PointerHit& hit = LastHit();
    if (hit.scene != &scene || hit.frame != frame || hit.point != point)
        hit = {&scene, frame, point, ButtonAt(scene, point)};
    return hit.button;
}

} // namespace

Button::Button() {
    LastHit() = {};
}

Button::Button(const Button& other)
    : CloneableComponent(other), interactable_(other.interactable_),
      pressedTint_(other.pressedTint_) {
    LastHit() = {};
}

Button::~Button() {
    LastHit() = {};
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on)
        SetPressed(false);
}

void Button::AddListener(std::function<void()> handler) {
    onClick_.Subscribe(this, [handler = std::move(handler)](const void*) { handler(); });
}

void Button::Click() {
    LastHit() = {};
    onClick_.Raise(this);
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    if (auto* image = GetNode().GetComponent<Image>())
        image->SetTint(pressed ? pressedTint_ : Color::White());
}

void Button::OnDisable() {
    LastHit() = {};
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
    const bool onThis = ButtonUnderPointer(*scene, GetTime().FrameCount(), point) == this;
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
