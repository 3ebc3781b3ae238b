#pragma once

#include <vector>

namespace Engine {

class Camera;
class GraphicsDevice;
class Scene;
class SpriteRenderer;

// The active, enabled sprites of a scene in draw order: far to near (larger
// world z first), equal z in hierarchy order; the world's or the overlay's.
std::vector<SpriteRenderer*> SpritesInDrawOrder(const Scene& scene, bool overlay = false);
// Draws them through the camera onto the device's current target.
void DrawSprites(const Scene& scene, const Camera& camera, GraphicsDevice& device,
                 bool overlay = false);

} // namespace Engine
