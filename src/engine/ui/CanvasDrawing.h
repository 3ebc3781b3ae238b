#pragma once

#include <limits>

namespace Engine {

class GraphicsDevice;
class Scene;

// Draws the scene's root canvases of sort order in [fromOrder, toOrder) over
// whatever the target holds: per node its Image, then its Text.
void DrawCanvases(const Scene& scene, GraphicsDevice& device,
                  int fromOrder = std::numeric_limits<int>::min(),
                  int toOrder = std::numeric_limits<int>::max());

} // namespace Engine
