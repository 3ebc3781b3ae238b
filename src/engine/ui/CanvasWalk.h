#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace Engine {

class Canvas;
class Component;
class Node;
class RectTransform;
class Scene;

// The root canvases of a scene that are drawn now (enabled, on active nodes),
// in drawing order: SortOrder, then hierarchy order.
std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);

// A node met on a canvas walk with what drawing and hit tests read off it: its
// first RectTransform (nullptr without one) and its images, texts and buttons in
// component order, whether enabled or not.
struct CanvasNode {
    enum class Kind { Image, Text, Button };
    struct Part {
        Kind kind;
        Component* component;
    };
    Node* node = nullptr;
    const RectTransform* rect = nullptr;
    const Part* partsBegin = nullptr;
    const Part* partsEnd = nullptr;
};

// Visits the canvas's node and its descendants in drawing order (a parent
// before its children, children in order), skipping inactive nodes and the
// subtrees of disabled nested canvases. What is read off the nodes is kept
// until the structure of the canvas's subtree changes (Node::SubtreeStamp); a
// visit that changes the structure anywhere ends the walk.
void WalkCanvas(const Canvas& canvas, const std::function<void(const CanvasNode&)>& visit);
void WalkCanvas(const Canvas& canvas, const std::function<void(Node&)>& visit);

} // namespace Engine
