#pragma once

namespace Engine {

class GraphicsDevice;
class Scene;

// One frame on the screen: the scene's main camera draws the world (the
// screen is cleared black without one), then the lower canvases, the overlay
// sprites and the modal canvases on top.
void DrawFrame(const Scene* scene, GraphicsDevice& device);
// The same on a deferred screen, rasterised only when it differs from the frame
// the screen shows: false when nothing visible changed and nothing was drawn.
bool DrawFrameIfChanged(const Scene* scene, GraphicsDevice& device);

} // namespace Engine
