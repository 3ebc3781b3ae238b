#pragma once

#include <functional>
#include <vector>

namespace Engine {

class Canvas;
class Node;
class Scene;

// The root canvases of a scene that are drawn now (enabled, on active nodes),
// in drawing order: SortOrder, then hierarchy order.
std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);
// Visits the canvas's node and its descendants in drawing order (a parent
// before its children, children in order), skipping inactive nodes and the
// subtrees of disabled nested canvases.
void WalkCanvas(const Canvas& canvas, const std::function<void(Node&)>& visit);

} // namespace Engine
