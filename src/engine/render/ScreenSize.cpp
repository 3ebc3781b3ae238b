/*
 * Looks up the screen size through the node's scene and application, falling back to the current
 * graphics device and then to zeros.
 */
#include "engine/render/ScreenSize.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace Engine {

ScreenSize ScreenSize::Of(const Node* node) {
    if (node != nullptr)
        if (const Scene* scene = node->GetScene())
            if (const Application* app = scene->GetApplication()) {
                const Input& input = app->GetInput();
                // An input with either side still 0 is passed over, so the device gets to answer.
                if (input.ScreenWidth() > 0 && input.ScreenHeight() > 0)
                    return {input.ScreenWidth(), input.ScreenHeight()};
            }
    if (const GraphicsDevice* device = GraphicsDevice::Current())
        return {device->ScreenWidth(), device->ScreenHeight()};
    return {};
}

} // namespace Engine
