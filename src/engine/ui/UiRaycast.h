#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class Button;
class Node;
class Scene;

// The node of the topmost raycast target (an Image or Text marked so, or a
// Button's own rectangle) under a screen point in the scene's canvases, or nullptr.
Node* RaycastTargetAt(const Scene& scene, Vector2 point);
// The button that target belongs to (on its node or above), or nullptr.
Button* ButtonAt(const Scene& scene, Vector2 point);

} // namespace Engine
