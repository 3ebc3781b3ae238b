#pragma once

#include "engine/render/Rect.h"

#include <limits>

namespace Engine {

class GraphicsDevice;
class RectTransform;
class Scene;
class Text;

// Draws the scene's root canvases of sort order in [fromOrder, toOrder) over
// whatever the target holds: per node its Image, then its Text.
void DrawCanvases(const Scene& scene, GraphicsDevice& device,
                  int fromOrder = std::numeric_limits<int>::min(),
                  int toOrder = std::numeric_limits<int>::max());

// Where a label's pixels go on the device's target as it would be drawn now,
// after its fit; empty for a label that draws nothing.
Rect TextScreenRect(GraphicsDevice& device, const Text& text, const RectTransform& rt);

} // namespace Engine
