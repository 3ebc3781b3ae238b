#pragma once

namespace Engine {

class GraphicsDevice;
class Scene;

// One frame on the screen: the scene's main camera draws the world (the
// screen is cleared black without one), then the lower canvases, the overlay
// sprites and the modal canvases on top.
void DrawFrame(const Scene* scene, GraphicsDevice& device);

} // namespace Engine
