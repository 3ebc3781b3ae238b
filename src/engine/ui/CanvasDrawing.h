#pragma once

namespace Engine {

class GraphicsDevice;
class Scene;

// Draws the scene's canvases over whatever the target holds: per node its
// Image, then its Text.
void DrawCanvases(const Scene& scene, GraphicsDevice& device);

} // namespace Engine
