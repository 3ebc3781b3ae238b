/*
 * Draws one frame to the screen: the scene's camera first, or black when there is none or it
 * renders into a texture, then the canvases on top.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasDrawing.h"

namespace Engine {

void DrawFrame(const Scene* scene, GraphicsDevice& device) {
    device.SetTarget(nullptr);
    Camera* camera = scene != nullptr ? Camera::MainOf(*scene) : nullptr;
    if (camera != nullptr && camera->TargetTexture() == nullptr)
        camera->Render();
    else
        device.Clear(Color::Black());
    if (scene != nullptr)
        DrawCanvases(*scene, device);
}

} // namespace Engine
