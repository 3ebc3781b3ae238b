#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class CanvasScaler;
class Node;
struct CanvasWalkList;

// A screen-space user-interface root. A canvas on a node with no canvas above
// it is a root canvas: each frame its node is placed at the screen centre and
// scaled by its CanvasScaler's factor, so its RectTransforms lay out in canvas
// units and their world corners are screen pixels. Root canvases are drawn over
// the world, lowest SortOrder first (equal orders in hierarchy order). A
// canvas nested under another is drawn in place and hides its subtree while
// disabled.
class Canvas : public CloneableComponent<Canvas> {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;
    Canvas& operator=(const Canvas&) = delete;

    // Every canvas alive, in any scene or none, in no particular order: finding a
    // scene's few canvases costs no walk over all its components.
    static const std::vector<Canvas*>& All();

    // Root canvases from this order up are drawn over the overlay sprites
    // (modal panels); lower ones under them.
    static constexpr int OverlaySortOrder = 10;

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    bool IsRootCanvas() const;
    // Canvas units to pixels (1 without a CanvasScaler).
    float ScaleFactor() const;
    // Places a root canvas for the current screen size; called by the renderer
    // and whenever a layout is read.
    void UpdateRootTransform() const;

    // For canvases used without a host (tools, tests): the screen size to lay
    // out against instead of the application's.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const;
    int ScreenHeight() const;

    // The nearest canvas on this node or above it, inactive nodes included.
    static Canvas* Of(const Node& node);

    // What WalkCanvas gathered from this canvas's subtree; a copy starts without.
    std::shared_ptr<CanvasWalkList>& WalkList() const { return walkList_; }

private:
    // The canvas above this one (nullptr for a root) and the scaler on this node,
    // looked up again only when the structure changed.
    void Relink() const;

    int sortOrder_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    mutable std::shared_ptr<CanvasWalkList> walkList_;
    mutable std::uint64_t linkedStructure_ = 0;
    mutable Canvas* above_ = nullptr;
    mutable const CanvasScaler* scaler_ = nullptr;
};

} // namespace Engine
