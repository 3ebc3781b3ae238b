/*
 * Keeps a list of the living cameras, converts between world units and target pixels, and draws a
 * scene's sprites through a camera. Main searches that list, while MainOf looks only inside one
 * scene. Both conversions rest on PixelsPerUnit and the pixel size, so they stay inverses only
 * while they use the same scale and centre. The two drawing methods borrow the device's current
 * target and put the former one back.
 */
#include "engine/render/Camera.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenSize.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

bool Usable(const Camera& c) {
    return !c.IsDestroyed() && c.IsActiveAndEnabled();
}

} // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

// Registers the copy too, or Main would not find it. The target pointer is shared with the
// original, and a new field must be added to this list by hand.
Camera::Camera(const Camera& other)
    : CloneableComponent(other), orthographicSize_(other.orthographicSize_),
      backgroundColor_(other.backgroundColor_), target_(other.target_),
      screenWidth_(other.screenWidth_), screenHeight_(other.screenHeight_) {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

Camera* Camera::Main() {
    Camera* fallback = nullptr;
    for (Camera* c : Cameras()) {
        if (!Usable(*c))
            continue;
        if (const Scene* scene = c->GetNode().GetScene(); scene && scene->IsLoaded())
            return c;
        // Remembered but not returned yet: a later camera in a loaded scene still wins.
        if (fallback == nullptr)
            fallback = c;
    }
    return fallback;
}

Camera* Camera::MainOf(const Scene& scene) {
    for (Camera* camera : scene.ActiveComponents<Camera>())
        if (camera->Enabled())
            return camera;
    return nullptr;
}

void Camera::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

int Camera::PixelWidth() const {
    if (target_ != nullptr)
        return target_->Width();
    // A size set by hand comes before ScreenSize; 0 or less counts as not set.
    if (screenWidth_ > 0)
        return screenWidth_;
    return ScreenSize::Of(&GetNode()).width;
}

int Camera::PixelHeight() const {
    if (target_ != nullptr)
        return target_->Height();
    if (screenHeight_ > 0)
        return screenHeight_;
    return ScreenSize::Of(&GetNode()).height;
}

float Camera::PixelsPerUnit() const {
    // Half the height in pixels over half the height in world units: 720 pixels at size 5 give 72.
    // The size must not be 0.
    return static_cast<float>(PixelHeight()) * 0.5f / orthographicSize_;
}

Camera::ScreenMapping Camera::WorldToScreen() const {
    return {GetNode().Position(), PixelsPerUnit(), static_cast<float>(PixelWidth()) * 0.5f,
            static_cast<float>(PixelHeight()) * 0.5f};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreen()(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = GetNode().Position();
    const float k = PixelsPerUnit();
    // Undoes WorldToScreen: at 1280 pixels wide and 72 per unit, x = 712 lies (712 - 640) / 72 = 1
    // unit right of the eye.
    return {(screen.x - static_cast<float>(PixelWidth()) * 0.5f) / k + eye.x,
            (screen.y - static_cast<float>(PixelHeight()) * 0.5f) / k + eye.y, screen.z + eye.z};
}

void Camera::Render() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr)
        throw std::runtime_error("Camera::Render: no graphics device");
    RenderTexture* saved = device->Target();
    // Set before the clear, which acts on the device's current target.
    device->SetTarget(target_);
    device->Clear(backgroundColor_);
    if (const Scene* scene = GetNode().GetScene())
        DrawSprites(*scene, *this, *device);
    device->SetTarget(saved);
}

void Camera::RenderOverlay() {
    GraphicsDevice* device = GraphicsDevice::Current();
    // Unlike Render, a missing device is passed over quietly here.
    const Scene* scene = GetNode().GetScene();
    if (device == nullptr || scene == nullptr)
        return;
    RenderTexture* saved = device->Target();
    device->SetTarget(target_);
    DrawSprites(*scene, *this, *device, true);
    device->SetTarget(saved);
}

} // namespace Engine
