/*
 * Composes the screen from back to front, splitting the canvases into two passes at
 * Canvas::OverlaySortOrder, either under the device's current mode or on a deferred screen.
 */
#include "engine/host/FrameRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawing.h"

#include <limits>

namespace Engine {

void DrawFrame(const Scene* scene, GraphicsDevice& device) {
    device.SetTarget(nullptr);
    Camera* camera = scene != nullptr ? Camera::MainOf(*scene) : nullptr;
    // A main camera with its own target texture leaves the screen alone, so the screen is cleared
    // here instead.
    if (camera != nullptr && camera->TargetTexture() == nullptr)
        camera->Render();
    else
        device.Clear(Color::Black());
    if (scene == nullptr)
        return;
    DrawCanvases(*scene, device, std::numeric_limits<int>::min(), Canvas::OverlaySortOrder);
    if (camera != nullptr && camera->TargetTexture() == nullptr)
        camera->RenderOverlay();
    DrawCanvases(*scene, device, Canvas::OverlaySortOrder);
}

bool DrawFrameIfChanged(const Scene* scene, GraphicsDevice& device) {
    // Deferred mode is not switched off again here, so it outlasts this call.
    device.SetDeferredScreen(true);
    DrawFrame(scene, device);
    if (device.PendingMatchesShown()) {
        device.DropPendingScreen();
        return false;
    }
    device.FlushScreen();
    return true;
}

} // namespace Engine
